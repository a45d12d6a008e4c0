# Installing on Linux like any desktop program (cmake --install, relocatable with --prefix and
# DESTDIR): the game, its content, the launcher that gives each user a game folder of their own,
# the menu entry, the icon, the AppStream data and the man page; and the Debian package (CPack).
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

include(GNUInstallDirs)

set(VEXT_PACKAGE bystroe-chtenie)
set(VEXT_APP_ID org.vext.BystroeChtenie)
set(VEXT_HOMEPAGE "https://example.org/bystroe-chtenie" CACHE STRING "The game's web page")
set(VEXT_SCREENSHOTS_URL "${VEXT_HOMEPAGE}/docs" CACHE STRING "Where the pictures of docs/ are published")
set(VEXT_DEVELOPER "Bystroe Chtenie developers" CACHE STRING "Who makes the game")
set(VEXT_MAINTAINER "Bystroe Chtenie developers <maintainers@example.org>" CACHE STRING
    "The Debian package's maintainer")
# The program and its art are GPL-3.0-or-later (LICENSE); the pictures are drawn from the emoji font
# (OFL, content/LICENSE-emoji.txt).
set(VEXT_LICENSE "GPL-3.0-or-later AND OFL-1.1" CACHE STRING "SPDX licence expression of the game")

set(vext_libexec_dir ${CMAKE_INSTALL_LIBEXECDIR}/${VEXT_PACKAGE})
set(vext_data_dir ${CMAKE_INSTALL_DATADIR}/${VEXT_PACKAGE})
set(vext_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(vext_generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS PVext RUNTIME DESTINATION ${vext_libexec_dir})
install(TARGETS vext_sound LIBRARY DESTINATION ${vext_libexec_dir}) # PVext loads it from its own folder
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${vext_data_dir}/content PATTERN ".*" EXCLUDE)

# The launcher finds the program and the content relative to its own place, so the installed tree
# works wherever it is put.
file(RELATIVE_PATH VEXT_RELATIVE_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/${VEXT_PACKAGE}/PVext)
file(RELATIVE_PATH VEXT_RELATIVE_CONTENT ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${VEXT_PACKAGE}/content)
configure_file(${vext_packaging}/bystroe-chtenie.in ${vext_generated}/bystroe-chtenie @ONLY)
install(PROGRAMS ${vext_generated}/bystroe-chtenie DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${vext_packaging}/bystroe-chtenie.desktop.in ${vext_generated}/${VEXT_APP_ID}.desktop COPYONLY)
# The second menu entry «Успехи»: the players' progress reports in the browser.
configure_file(${vext_packaging}/bystroe-chtenie-report.desktop.in ${vext_generated}/${VEXT_APP_ID}.Report.desktop
               COPYONLY)
# The third: the grown-ups' window for the words and pictures.
configure_file(${vext_packaging}/bystroe-chtenie-words.desktop.in ${vext_generated}/${VEXT_APP_ID}.Words.desktop
               COPYONLY)
configure_file(${vext_packaging}/metainfo.xml.in ${vext_generated}/${VEXT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${vext_generated}/${VEXT_APP_ID}.desktop ${vext_generated}/${VEXT_APP_ID}.Report.desktop
              ${vext_generated}/${VEXT_APP_ID}.Words.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vext_generated}/${VEXT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${vext_packaging}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Man pages are shipped compressed, as Debian does (gzip -n: the same bytes on every build).
find_program(VEXT_GZIP gzip REQUIRED)
set(vext_man_pages)
foreach(page IN ITEMS bystroe-chtenie.6 bystroe-chtenie.ru.6)
    add_custom_command(OUTPUT ${vext_generated}/${page}.gz
        COMMAND ${VEXT_GZIP} -9nc ${vext_packaging}/${page} > ${vext_generated}/${page}.gz
        DEPENDS ${vext_packaging}/${page}
        VERBATIM)
    list(APPEND vext_man_pages ${vext_generated}/${page}.gz)
endforeach()
add_custom_target(vext_man_pages ALL DEPENDS ${vext_man_pages})
install(FILES ${vext_generated}/bystroe-chtenie.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${vext_generated}/bystroe-chtenie.ru.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6
        RENAME bystroe-chtenie.6.gz)

# The Debian package: cmake --build BUILD --target package. Libraries the program links to are
# found by dpkg-shlibdeps; what it loads only at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VEXT_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VEXT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reading game for children (Быстрое чтение)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A full-screen game for children learning to read quickly: a round flashes one to five Russian\n"
    "words for a few seconds, then the child clicks their pictures among twelve. Two players keep\n"
    "their score in their own game folder, and a teacher can add words and pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VEXT_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text falls back to DejaVu Sans where Tahoma is missing; a box names a problem with the game folder;
# Qt's translations put the words window's file dialog in Russian; the words are said through Speech
# Dispatcher by Qt's plugin for it (loaded at run time), with whatever Russian voice the system has.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-speech-speechd-plugin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | kdialog, qt6-translations-l10n")
include(CPack)
