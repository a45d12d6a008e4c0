// The window's promises to the game (tests/support/view_contract.h) kept by the Windows window, under
// Wine: clicks sent as the system sends them, the screen read back from the window, the clicks that
// reached the game read from the window's trace.
#include "game_form.h"
#include "text.h"
#include "view_contract.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vext::test {
namespace {

// The window's background colour. A control's place filled with nothing else counts as showing
// nothing.
constexpr COLORREF kGreen = RGB(0, 128, 0);

// Hands every waiting message to its window and lets the window paint what it must.
void pump(HWND window) {
    // The null window lets PeekMessageW take every message of this thread, thread timers included,
    // so a timer callback can run from inside this loop.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue; // from an earlier window, destroyed
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // UpdateWindow paints at once if part of the window is out of date, and GdiFlush completes
    // drawing that GDI has batched, so a pixel read that follows sees the finished picture.
    if (window) UpdateWindow(window);
    GdiFlush();
}

// "#32770" is the window class of the system's dialogs, message boxes among them. Returning TRUE
// carries the enumeration on, so the count covers all the thread's top-level windows.
BOOL CALLBACK countBox(HWND w, LPARAM count) {
    wchar_t name[16]{};
    GetClassNameW(w, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(w)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Returns FALSE at the first visible dialog to end the enumeration. With none, *found keeps the
// null its caller put there.
BOOL CALLBACK findBox(HWND w, LPARAM found) {
    wchar_t name[16]{};
    GetClassNameW(w, name, 16);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

// What runs once a box is open: a thread timer, which the box's own message loop dispatches.
const std::function<void()>* whileOpenNow = nullptr;
// Id from SetTimer. A timer without a window can be stopped only by this id.
UINT_PTR boxTimer = 0;
void CALLBACK onBoxTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
    // Too early, the box is not up yet: the timer is left running and tries again at its next
    // tick.
    if (!box || !whileOpenNow) return;
    // The timer is stopped and the pointer cleared before the callback runs, because the callback
    // may pump messages and a further tick would start it a second time inside itself.
    KillTimer(nullptr, boxTimer);
    const std::function<void()>* whileOpen = whileOpenNow;
    whileOpenNow = nullptr;
    (*whileOpen)();
    // Posted, not sent: the box's own loop handles the OK press after this callback has returned.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

// Owns one real window and the trace file it writes. Clicks go in as messages; results come back
// from the trace, the child controls and the window's pixels.
class Win32Driver final : public contract::Driver {
  public:
    Win32Driver() {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        // With 0 as the number, the system picks an unused name and creates the empty file, so it
        // can be opened before any click is noted.
        GetTempFileNameW(folder, L"vxt", 0, trace_);
        SetEnvironmentVariableW(L"VEXT_TRACE", trace_); // the window notes each click it passes on
        window_ = std::make_unique<win32::GameForm>(GetModuleHandleW(nullptr));
        SetEnvironmentVariableW(L"VEXT_TRACE", nullptr);
        hwnd_ = window_->handle();
        // At the design size, design coordinates and window pixels are the same, so click and
        // screenPixels need no scaling.
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, form::kAreaWidth, form::kAreaHeight, SWP_SHOWWINDOW);
        pump(hwnd_);
    }
    // The order matters: the window goes first, then the messages it left, such as WM_QUIT, are
    // drained so that the next driver starts with an empty queue, and the file is deleted last.
    ~Win32Driver() override {
        window_.reset();
        pump(nullptr);
        DeleteFileW(trace_);
    }
    View& view() override { return window_->view(); }
    // SendMessageW returns only once the window has handled the message; pump then deals with
    // whatever that handling posted or left to be painted.
    void click(int x, int y) override {
        SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        pump(hwnd_);
    }
    // Gives only the clicks since the last call. The whole file is read again, but parsing starts
    // at read_: if the first call saw 40 bytes, the next begins at byte 40. A file that cannot be
    // opened gives no clicks.
    std::vector<Ctl> takeClicks() override {
        std::vector<Ctl> clicks;
        std::FILE* f = _wfopen(trace_, L"rb");
        if (!f) return clicks;
        std::string all;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) all.append(chunk, n);
        std::fclose(f);
        std::istringstream lines(all.substr(read_));
        read_ = all.size();
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string ms, event, name;
            words >> ms >> event >> name;
            if (event != "click") continue;
            for (const form::Control& c : form::kControls)
                if (c.name == name) clicks.push_back(c.ctl);
        }
        return clicks;
    }
    // A pressed button is drawn sunk: the shadow along its top and left edges.
    bool looksPressed(Ctl button) override {
        pump(hwnd_);
        const form::Rect r = form::control(button).place;
        return screenPixels({r.x, r.y, 1, 1}).front() == GetSysColor(COLOR_BTNSHADOW);
    }
    // open() stays in the box's modal loop until the box is closed, so whileOpen can run only from
    // the timer, which that loop dispatches.
    void whileBoxOpen(const std::function<void()>& open, const std::function<void()>& whileOpen) override {
        whileOpenNow = &whileOpen;
        boxTimer = SetTimer(nullptr, 0, 20, onBoxTimer);
        open();
        // Needed when no box appeared: a timer left running could later call through a pointer to
        // a function that no longer exists.
        KillTimer(nullptr, boxTimer);
        whileOpenNow = nullptr;
        pump(hwnd_);
    }
    int openBoxes() override {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), countBox, reinterpret_cast<LPARAM>(&count));
        return count;
    }
    int textPx(Ctl box) override {
        LOGFONTW look{};
        GetObjectW(font(box), sizeof look, &look);
        // A negative lfHeight gives the character height and a positive one the cell height; -96
        // is returned as 96.
        return look.lfHeight < 0 ? -look.lfHeight : look.lfHeight;
    }
    int textWidth(Ctl box) override {
        wchar_t text[512]{};
        const int n = GetWindowTextW(edit(box), text, 512);
        HDC dc = GetDC(edit(box));
        // A fresh DC holds the system's default font, so the box's own font must be selected
        // before measuring, and the old one put back before the DC is released.
        HGDIOBJ old = SelectObject(dc, font(box));
        SIZE size{};
        GetTextExtentPoint32W(dc, text, n, &size);
        SelectObject(dc, old);
        ReleaseDC(edit(box), dc);
        return size.cx;
    }
    int boxWidth(Ctl box) override {
        RECT r{};
        GetWindowRect(edit(box), &r);
        return r.right - r.left;
    }
    int pixelsOtherThanBackground(Ctl c) override {
        pump(hwnd_);
        int other = 0;
        for (COLORREF p : screenPixels(form::control(c).place)) other += p != kGreen;
        return other;
    }

    std::vector<Rgb> pixels(form::Rect r) override {
        pump(hwnd_);
        std::vector<Rgb> out;
        for (COLORREF p : screenPixels(r)) out.push_back({GetRValue(p), GetGValue(p), GetBValue(p)});
        return out;
    }

  private:
    HWND edit(Ctl box) const { return GetDlgItem(hwnd_, 100 + indexOf(box)); }
    HFONT font(Ctl box) const { return reinterpret_cast<HFONT>(SendMessageW(edit(box), WM_GETFONT, 0, 0)); }
    // The window's pixels in r (window pixels; the window is at its design size), row by row, as
    // the system gives them.
    std::vector<COLORREF> screenPixels(form::Rect r) const {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = r.w;
        // A negative height stores the rows from the top down, so pixel (x, y) is at index y * r.w
        // + x. At 32 bits a pixel the rows have no padding.
        info.bmiHeader.biHeight = -r.h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC screen = GetDC(hwnd_);
        HDC copy = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, r.w, r.h, screen, r.x, r.y, SRCCOPY);
        GdiFlush();
        std::vector<COLORREF> out;
        const auto* bgrx = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < r.w * r.h; ++i) {
            const std::uint32_t p = bgrx[i];
            // The bitmap keeps red in the high byte and COLORREF in the low one: 0x00FF0000 read
            // here becomes 0x000000FF.
            out.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(copy, old);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(hwnd_, screen);
        return out;
    }

    wchar_t trace_[MAX_PATH]{};
    std::size_t read_ = 0;
    std::unique_ptr<win32::GameForm> window_;
    HWND hwnd_ = nullptr;
};

TEST(ViewContract, theWindowsWindowKeepsEveryPromise) {
    for (const contract::Behaviour& b : contract::behaviours()) {
        SCOPED_TRACE(b.what);
        Win32Driver driver;
        b.check(driver);
    }
}

} // namespace
} // namespace vext::test
