#include "word_box.h"

#include "word_fit.h"

#include <algorithm>

namespace vext::win32 {

namespace {

// What each word box keeps beside the EDIT class's own procedure.
struct WordBoxHooks {
    WNDPROC editProc = nullptr;
    std::function<void(HWND)> painted;
};

LRESULT CALLBACK wordBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* hooks = reinterpret_cast<WordBoxHooks*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const WNDPROC editProc = hooks->editProc;
    if (msg == WM_CHAR && (wParam == L'\r' || wParam == L'\n')) return 0;
    if (msg == WM_GETDLGCODE)
        return CallWindowProcW(editProc, hwnd, msg, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete hooks;
        return CallWindowProcW(editProc, hwnd, msg, wParam, lParam);
    }
    const LRESULT result = CallWindowProcW(editProc, hwnd, msg, wParam, lParam);
    if (msg == WM_PAINT && IsWindowVisible(hwnd) && hooks->painted) hooks->painted(hwnd);
    return result;
}

} // namespace

HWND createWordBox(HWND parent, HINSTANCE instance, int id, std::function<void(HWND)> painted) {
    // Multi-line only so that the one line can be centred in the box's height; it never wraps.
    HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 1, 1,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    auto* hooks = new WordBoxHooks{nullptr, std::move(painted)};
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hooks));
    hooks->editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wordBoxProc)));
    return box;
}

HFONT fitWordBox(HWND box, Ctl c, const std::wstring& text, const std::wstring& face, const form::Fit& fit) {
    RECT client{};
    GetClientRect(box, &client);
    const form::Font look = form::control(c).font;
    const int padding = fit.px(form::kWordBoxPadding);
    HDC dc = GetDC(box);
    auto make = [&](int size) {
        return CreateFontW(-size, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH, face.c_str());
    };
    const int px = form::wordBoxTextPx(c, client.right, fit, [&](int size) {
        HFONT f = make(size);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(f);
        return static_cast<int>(extent.cx);
    });
    HFONT chosen = make(px);
    HGDIOBJ old = SelectObject(dc, chosen);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    // The padding as the box's margins (Windows would otherwise take a share of the font's width, a
    // finger's breadth at 96 px), and the line centred in the box's height.
    SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(padding, padding));
    RECT line = client;
    line.left += padding;
    line.right -= padding;
    line.top = std::max(0L, (client.bottom - tm.tmHeight) / 2);
    line.bottom = line.top + tm.tmHeight;
    SendMessageW(box, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&line));
    InvalidateRect(box, nullptr, TRUE);
    return chosen;
}

} // namespace vext::win32
