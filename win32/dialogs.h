#pragma once
// The game's message boxes, with Russian buttons on a Windows of any language.
#include <windows.h>

#include <string>

namespace vext::win32 {

// «Вы действительно хотите выйти?»-style question: a warning with «Да» and «Нет»; true for «Да».
// Enter answers «Да» when yesByDefault, otherwise «Нет».
bool askYesNo(HWND owner, const std::wstring& caption, const std::wstring& question, bool yesByDefault);
// A notice with «ОК».
void showInfoBox(HWND owner, const std::wstring& caption, const std::wstring& message);
// An error with «ОК».
void showErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message);
// A question with «Да» (IDYES), «Нет» (IDNO) and «Отмена» (IDCANCEL), e.g. «save before closing?».
int askYesNoCancel(HWND owner, const std::wstring& caption, const std::wstring& question);

} // namespace vext::win32
