; The installer of «Быстрое чтение» for Windows: for the current user, no administrator rights.
; Built by packaging/windows/package.sh (makensis -INPUTCHARSET UTF8 with VERSION, STAGE, CONTENT_LIST,
; ICON, PUBLISHER and OUTFILE defined; HELP_URL and SIGN optional). STAGE holds the game, README.txt
; and LICENSE.txt.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
; Sharp pages at 125 % and 150 %, not a stretched 96-dpi picture.
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!ifdef SIGN
    ; The uninstaller is written out here to be signed before it is packed into the installer.
    !uninstfinalize '"${SIGN}" "%1"' = 0
!endif
!ifndef HELP_URL
    !define HELP_URL "$INSTDIR\README.txt"
!endif

!define GAME "Быстрое чтение"
; The second Start-menu shortcut: the players' progress reports, opened in the browser.
!define REPORT "${GAME} — успехи"
; The third: the grown-ups' window (the words and pictures, the children of a class, the voices).
!define WORDS "${GAME} — для взрослых"
; Its name before: removed when installing over an older version, and by the uninstaller.
!define FORMER_WORDS "${GAME} — слова и картинки"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\BystroeChtenie"
; Every content file is shipped with this time (2001-01-01 00:00 UTC as a FILETIME); one that has
; another was changed by a teacher and is kept by the uninstaller.
!define SHIPPED_HIGH 29389701
!define SHIPPED_LOW 3365781504

; The second name is the one the installer's sentences use: «Выберите папку для установки игры
; «Быстрое чтение»», «Установка игры «Быстрое чтение» выполнена». The few sentences that need
; another case are given whole below.
Name "${GAME}" "игры «${GAME}»"
Caption "${GAME} ${VERSION}: установка"
UninstallCaption "${GAME} ${VERSION}: удаление"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${GAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${GAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The GNU GPL, shown to be read, not signed: it grants rights and asks for no agreement.
!define MUI_LICENSEPAGE_TEXT_TOP "Свободная программа: её можно использовать, копировать, изучать и изменять."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Соглашаться ни с чем не нужно: лицензия говорит, что вы можете делать с игрой. Её текст будет лежать рядом с игрой (LICENSE.txt)."
!define MUI_LICENSEPAGE_BUTTON "Далее >"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Игра будет установлена в эту папку. Чтобы выбрать другую, нажмите «Обзор». Ваши успехи и слова будут храниться там же."
!define MUI_FINISHPAGE_TEXT "Игра «${GAME}» установлена.$\r$\n$\r$\nНажмите «Готово», чтобы закрыть установку."
!define MUI_FINISHPAGE_RUN "$INSTDIR\PVext.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить игру"
; The desktop shortcut is offered on the last page, a box with the whole line for its words.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Ярлык игры на рабочем столе"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Игра «${GAME}» будет удалена из этой папки. Успехи игроков, их история и ваши собственные слова и картинки останутся в ней."
!define MUI_PAGE_HEADER_TEXT "Лицензия"
!define MUI_PAGE_HEADER_SUBTEXT "GNU General Public License, версия 3 или любая более поздняя"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_TEXT "Удаление игры"
!define MUI_PAGE_HEADER_SUBTEXT "Игра «${GAME}» будет удалена с этого компьютера."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "Игра" SecGame
    SectionIn RO
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\PVext.exe"
    File "${STAGE}\README.txt"
    File "${STAGE}\LICENSE.txt"
    ; The words, pictures and sounds: a file already there (the players' own, or a teacher's word
    ; list and pictures, or those of an earlier version) is never overwritten.
    SetOverwrite off
    File /r /x PVext.exe /x README.txt /x LICENSE.txt "${STAGE}\*.*"
    SetOverwrite on
    ; The game reads and writes in its working folder: the shortcut starts it in the install folder.
    SetOutPath "$INSTDIR"
    CreateShortCut "$SMPROGRAMS\${GAME}.lnk" "$INSTDIR\PVext.exe" "" "$INSTDIR\PVext.exe" 0
    CreateShortCut "$SMPROGRAMS\${REPORT}.lnk" "$INSTDIR\PVext.exe" "--report" "$INSTDIR\PVext.exe" 0 \
        SW_SHOWNORMAL "" "Отчёт об успехах каждого игрока в браузере"
    Delete "$SMPROGRAMS\${FORMER_WORDS}.lnk"
    CreateShortCut "$SMPROGRAMS\${WORDS}.lnk" "$INSTDIR\PVext.exe" "--words" "$INSTDIR\PVext.exe" 0 \
        SW_SHOWNORMAL "" "Слова и картинки игры, дети класса, голоса: изменить, добавить свои"
    ; A silent install (/S) shows no last page: it puts the desktop shortcut as the box would.
    ${If} ${Silent}
        Call CreateDesktopShortcut
    ${EndIf}
    WriteUninstaller "$INSTDIR\Удалить.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${GAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Удалить.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\PVext.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${HELP_URL}"
    ; In KB, with the players' files already there.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function CreateDesktopShortcut
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    CreateShortCut "$DESKTOP\${GAME}.lnk" "$INSTDIR\PVext.exe" "" "$INSTDIR\PVext.exe" 0
FunctionEnd

; Removes a shipped content file only while it is as shipped (its time unchanged).
!macro RemoveIfUnchanged FILE
    ClearErrors
    GetFileTime "$INSTDIR\${FILE}" $0 $1
    ${IfNot} ${Errors}
    ${AndIf} $0 == ${SHIPPED_HIGH}
    ${AndIf} $1 == ${SHIPPED_LOW}
        Delete "$INSTDIR\${FILE}"
    ${EndIf}
!macroend

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${GAME}.lnk"
    Delete "$SMPROGRAMS\${REPORT}.lnk"
    Delete "$SMPROGRAMS\${WORDS}.lnk"
    Delete "$SMPROGRAMS\${FORMER_WORDS}.lnk"
    Delete "$DESKTOP\${GAME}.lnk"
    Delete "$INSTDIR\PVext.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    ; The players' progress (Ki.txt, Tu.txt), their histories and reports (Ki-history.csv,
    ; Ki-report.html, ...) and a teacher's own or changed words and pictures stay.
    !include "${CONTENT_LIST}"
    Delete "$INSTDIR\Удалить.exe"
    RMDir "$INSTDIR\subjects"
    RMDir "$INSTDIR\Sounds"
    RMDir "$INSTDIR\children"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
