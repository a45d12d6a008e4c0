#include "dialogs.h"

namespace vext::win32 {

namespace {

// The stock box labels its buttons in the system's language (Yes/No on an English Windows). A hook
// on this thread renames them as the box is activated, before it is first painted.
HHOOK hook = nullptr;

LRESULT CALLBACK relabel(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDYES, L"Да");
        SetDlgItemTextW(box, IDNO, L"Нет");
        SetDlgItemTextW(box, IDOK, L"ОК");
        SetDlgItemTextW(box, IDCANCEL, L"Отмена");
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int box(HWND owner, const std::wstring& caption, const std::wstring& text, UINT type) {
    if (!hook) hook = SetWindowsHookExW(WH_CBT, relabel, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), type | MB_SETFOREGROUND);
    if (hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    return answer;
}

} // namespace

bool askYesNo(HWND owner, const std::wstring& caption, const std::wstring& question, bool yesByDefault) {
    return box(owner, caption, question,
               MB_YESNO | MB_ICONWARNING | (yesByDefault ? MB_DEFBUTTON1 : MB_DEFBUTTON2)) == IDYES;
}

void showInfoBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    box(owner, caption, message, MB_OK | MB_ICONINFORMATION);
}

void showErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    box(owner, caption, message, MB_OK | MB_ICONERROR);
}

int askYesNoCancel(HWND owner, const std::wstring& caption, const std::wstring& question) {
    return box(owner, caption, question, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1);
}

} // namespace vext::win32
