#pragma once
// The program's own kinds of window (the game's form, the grown-ups' window and its «Дети» page, the
// voice's message window): each registered once under its name, and each message handed to the
// object that made the window, passed as CreateWindowExW's last argument.
#include <windows.h>

namespace vext::win32 {

struct WindowClass {
    const wchar_t* name = nullptr;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr; // none: the window paints all of itself
    HICON icon = nullptr;
};

// Registers the kind unless it is registered already (a second window or object of the kind).
inline void registerWindowClass(HINSTANCE instance, const WindowClass& kind) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, kind.name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = kind.proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = kind.background;
    wc.hIcon = kind.icon;
    wc.lpszClassName = kind.name;
    RegisterClassExW(&wc);
}

// The object a window was made for: kept with the window at WM_NCCREATE, found again at every later
// message; null for the few messages that come before it.
template <typename Owner> Owner* ownerOf(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        return owner;
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

} // namespace vext::win32
