#include "word_box.h"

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

// The text on one line, in the largest type no larger than px at which the whole text fits the box's
// width; the line centred in the box's height.
HFONT fitWordBox(HWND box, const std::wstring& text, const std::wstring& face, form::Font look, int px) {
    RECT client{};
    GetClientRect(box, &client);
    // A few pixels on each side, as a line edit has, whatever the font (Windows would take a share
    // of the font's width, a finger's breadth at 96 px).
    constexpr int kMargin = 2;
    SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMargin, kMargin));
    const int room = client.right - 2 * kMargin - 2; // and the caret's width
    HDC dc = GetDC(box);
    auto make = [&](int size) {
        return CreateFontW(-size, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH, face.c_str());
    };
    auto widthAt = [&](int size) {
        HFONT f = make(size);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(f);
        return extent.cx;
    };
    if (!text.empty() && widthAt(px) > room) {
        int lo = 1, hi = px - 1; // the largest size that fits lies in lo..hi
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (widthAt(mid) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        px = lo;
    }
    HFONT chosen = make(px);
    HGDIOBJ old = SelectObject(dc, chosen);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMargin, kMargin));
    RECT line = client;
    line.left += kMargin;
    line.right -= kMargin;
    line.top = std::max(0L, (client.bottom - tm.tmHeight) / 2);
    line.bottom = line.top + tm.tmHeight;
    SendMessageW(box, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&line));
    InvalidateRect(box, nullptr, TRUE);
    return chosen;
}

} // namespace vext::win32
