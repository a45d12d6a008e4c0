#include "game_form.h"

#include "class_grid_view.h"
#include "dialogs.h"
#include "exposure_buttons.h"
#include "exposure_frames.h"
#include "exposure_timer.h"
#include "fill_label.h"
#include "form.h"
#include "one_box.h"
#include "picture_box.h"
#include "sounds.h"
#include "speech.h"
#include "surface_log.h"
#include "text.h"
#include "trace.h"
#include "window_class.h"
#include "word_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace vext::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"GameForm";
constexpr UINT_PTR kSecondTimer = 1;
constexpr UINT kExposureMessage = WM_APP + 1;
constexpr UINT kMakeChildrenMessage = WM_APP + 2;

COLORREF colorref(Rgb c) {
    return RGB(c.r, c.g, c.b);
}
RECT toRECT(form::Rect r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}
void fill(HDC dc, const RECT& r, Rgb c) {
    SetDCBrushColor(dc, colorref(c));
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}
bool isChildWindow(form::Kind k) {
    return k == form::Kind::Edit || k == form::Kind::Button;
}

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}
} // namespace

std::wstring gameFontFace() {
    HDC dc = GetDC(nullptr);
    const std::string_view chosen = form::chooseFontFamily([dc](std::string_view face) {
        LOGFONTW lf{};
        lf.lfCharSet = RUSSIAN_CHARSET;
        wcsncpy(lf.lfFaceName, widen(face).c_str(), LF_FACESIZE - 1);
        bool found = false;
        EnumFontFamiliesExW(dc, &lf, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
        return found;
    });
    ReleaseDC(nullptr, dc);
    return widen(chosen);
}

namespace {

struct ControlState {
    bool visible = false;
    bool enabled = true;
    std::wstring text;
    Pixels picture;        // picture boxes: the built-in picture; board slots: their own bitmap
    std::wstring wordOver; // board slots: the word written over the picture, if any
    HWND child = nullptr;
    HFONT childFont = nullptr;
};

} // namespace

struct GameForm::Impl final : View {
    HINSTANCE instance;
    HWND hwnd = nullptr;
    GameEvents* game = nullptr;
    std::array<ControlState, kControlCount> ctl{};
    form::SurfaceLog surface;
    form::Fit fit;
    // Looked for when the first text is drawn: the start screen's first frame has none, and the
    // window system's fonts are made ready only then.
    std::wstring face;
    const std::wstring& fontFace() {
        if (face.empty()) face = gameFontFace();
        return face;
    }
    // Above every control while a class is to choose from.
    ClassGridView classGrid{[this]() -> const std::wstring& { return fontFace(); }};
    // Under the controls from the choice of a child of the class on.
    ChildInPlayView childInPlay{[this]() -> const std::wstring& { return fontFace(); }};
    int pressedChild = -1;
    std::map<std::pair<int, bool>, HFONT> fonts; // by pixel height and weight, at the current scale
    HDC backDc = nullptr;
    HBITMAP backBitmap = nullptr;
    SIZE backSize{};
    Sounds sounds;
    WindowSpeech speech;
    std::unique_ptr<ExposureTimer> exposure;
    Trace trace;
    std::vector<std::string> brokenPictures;
    // The built-in pictures are read in worker threads. While this one makes the window (each step
    // a round trip to the window system), one tells from their headers whether each is there and
    // whole, and decodes those of the start screen: both waited for before the window shows. The
    // others (the card of congratulation alone is a 665 × 473 JPEG) are decoded once the first
    // frame is out, so as not to take a processor from it, and waited for only when one of them is
    // first drawn.
    std::thread startPictures, otherPictures;
    bool otherPicturesStarted = false;
    static void finish(std::thread& decoding) {
        if (decoding.joinable()) decoding.join();
    }
    void checkPictures();
    void decodePictures(bool ofStartScreen);
    void decodeOtherPictures() {
        if (otherPicturesStarted) return;
        otherPicturesStarted = true;
        otherPictures = std::thread([this] { decodePictures(false); });
    }
    // A picture box's picture, once its worker is done with it.
    Pixels& pictureOf(Ctl c) {
        if (!form::control(c).visibleAtStart) {
            decodeOtherPictures();
            finish(otherPictures);
        }
        return state(c).picture;
    }
    std::optional<Ctl> pressedOn;
    form::OneErrorBox errorBox;
    form::ExposureButtons speedGroup;
    bool closing = false;
    bool firstPaintNoted = false;
    bool boardShownSincePaint = false;
    bool wordsShownSincePaint = false; // for the trace
    form::ExposureFrames frames{{[] {
                                     LARGE_INTEGER t{}, f{};
                                     QueryPerformanceCounter(&t);
                                     QueryPerformanceFrequency(&f);
                                     return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
                                 },
                                 [this](int ms) { exposure->start(ms); }, [this] { exposure->stop(); }}};

    explicit Impl(HINSTANCE inst) : instance(inst) {}
    ~Impl() override {
        for (auto& [key, font] : fonts) DeleteObject(font);
        for (ControlState& s : ctl)
            if (s.childFont) DeleteObject(s.childFont);
        if (backDc) DeleteDC(backDc);
        if (backBitmap) DeleteObject(backBitmap);
    }

    ControlState& state(Ctl c) { return ctl[static_cast<std::size_t>(indexOf(c))]; }
    const ControlState& state(Ctl c) const { return ctl[static_cast<std::size_t>(indexOf(c))]; }

    void create();
    // The exit button, the change of player and the word boxes are windows of their own, made once
    // the first frame is out: it shows none of their text, and waits neither for them nor for the
    // window system's fonts. Until then each keeps its state here.
    bool childrenMade = false;
    void makeChildren();
    void placeChildren();
    void layout();
    HFONT font(const form::Control& control);
    RECT rectOf(Ctl c);
    void invalidate(Ctl c) {
        RECT r = rectOf(c);
        InvalidateRect(hwnd, &r, FALSE);
    }
    void fitWordBox(Ctl c);
    void paint();
    void drawControl(HDC dc, Ctl c);
    std::optional<Ctl> controlAt(POINT p);
    void clicked(Ctl c);
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

    void wordBoxPainted(HWND box);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // ---- View ----
    void setVisible(Ctl c, bool visible) override {
        ControlState& s = state(c);
        if (s.visible == visible) return;
        frames.visibilityChanged(c, visible);
        s.visible = visible;
        if (isChildWindow(form::control(c).kind)) {
            if (!s.child) return; // shown or not when it is made
            ShowWindow(s.child, visible ? SW_SHOWNA : SW_HIDE);
            if (visible && isWordBox(c)) {
                wordsShownSincePaint = true;
                trace.note("words-shown");
            }
        } else {
            invalidate(c);
            if (visible && isSlot(c)) boardShownSincePaint = true;
        }
    }
    bool isVisible(Ctl c) const override { return state(c).visible; }
    void setText(Ctl c, const std::string& text) override {
        ControlState& s = state(c);
        std::wstring wide = widen(text);
        if (isChildWindow(form::control(c).kind) && !s.child) {
            s.text = std::move(wide); // for when it is made
            return;
        }
        if (s.child) {
            s.text = std::move(wide);
            SetWindowTextW(s.child, s.text.c_str());
            fitWordBox(c);
            SendMessageW(s.child, EM_SETSEL, 0, 0);
            SendMessageW(s.child, EM_SCROLLCARET, 0, 0); // the words from their start
            return;
        }
        if (s.text == wide) return;
        if (isSpeedButton(c)) trace.note("caption", text); // «Авто» with its seconds
        invalidate(c); // the old extent (the score label sizes itself to its text)
        s.text = std::move(wide);
        invalidate(c);
    }
    void setEnabled(Ctl c, bool enabled) override {
        state(c).enabled = enabled;
        if (state(c).child) EnableWindow(state(c).child, enabled);
    }
    void setPressed(Ctl c, bool pressed) override {
        speedGroup.setPressed(c, pressed, [this](Ctl button, bool) { invalidate(button); });
    }
    PictureRef decodeBitmap(const std::string& bytes, std::string* error) override {
        Pixels p = decodeBmp(bytes, error);
        if (p.empty()) return nullptr;
        return std::make_shared<const Pixels>(std::move(p));
    }
    void drawPicture(Ctl c, const Picture& picture) override {
        const auto* from = dynamic_cast<const Pixels*>(&picture);
        Pixels& to = pictureOf(c);
        if (!from || to.empty()) return;
        drawOnto(to, *from);
        if (state(c).visible) invalidate(c);
    }
    void showWordOver(Ctl c, const std::string& word) override {
        ControlState& s = state(c);
        std::wstring wide = widen(word);
        if (s.wordOver == wide) return;
        s.wordOver = std::move(wide);
        if (s.visible) invalidate(c);
    }
    void setPen(Rgb c) override { surface.setPen(c); }
    void setBrush(Rgb c) override { surface.setBrush(c); }
    void drawRect(int x1, int y1, int x2, int y2) override {
        repaintSurface(surface.drawRect(x1, y1, x2, y2));
    }
    void frameSlot(Ctl c, bool on) override { repaintSurface(surface.frameSlot(c, on)); }
    // A surface rectangle just drawn, painted at the next WM_PAINT.
    void repaintSurface(const form::Rect& changed) {
        if (changed.w <= 0) return;
        RECT r = toRECT(fit.toWindow(changed));
        InflateRect(&r, 1, 1);
        InvalidateRect(hwnd, &r, FALSE);
    }
    void preloadSound(const std::string& path) override { sounds.preload(path); }
    void playSound(const std::string& path) override { sounds.play(path); }
    bool ask(const std::string& question, Answer byDefault) override {
        return askYesNo(hwnd, widen(form::kCaption), widen(question), byDefault == Answer::Yes);
    }
    void showError(const std::string& message) override {
        errorBox.show([&] {
            std::string line = message; // one line of the trace, as the box says it
            std::replace(line.begin(), line.end(), '\n', ' ');
            trace.note("error-box", line);
            showErrorBox(hwnd, widen(form::kCaption), widen(message));
        });
    }
    void startExposureTimer(int ms) override {
        trace.note("exposure-started", std::to_string(ms)); // what a test waits for the board against
        frames.start(ms);
    }
    int exposureLeadMs() const override { return frames.leadMs(); }
    PictureRef medallionPicture(Ctl c) override {
        // A copy of its own: the start screen's pictures may still be in their worker's hands.
        auto picture = std::make_shared<Pixels>(builtInPicture(form::control(c).picture, nullptr));
        if (picture->width <= 0 || picture->height <= 0) return nullptr;
        return picture;
    }
    void showClass(const std::vector<ClassCell>& cells) override {
        std::vector<ClassGridView::Child> children;
        for (const ClassCell& cell : cells)
            children.push_back({cell.name, std::dynamic_pointer_cast<const Pixels>(cell.picture)});
        classGrid.setChildren(std::move(children));
        pressedChild = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        noteClassCells();
    }
    void showChildInPlay(const ClassCell& child) override {
        trace.note("child-in-play", child.name);
        RECT client{};
        GetClientRect(hwnd, &client);
        const RECT before = ChildInPlayView::area(client.right, client.bottom);
        childInPlay.set(child.name, std::dynamic_pointer_cast<const Pixels>(child.picture));
        InvalidateRect(hwnd, &before, FALSE);
    }
    // Where each child is on the screen, for the end-to-end test to click on.
    void noteClassCells() {
        if (!trace.on()) return;
        for (std::size_t k = 0; k < classGrid.grid().cells.size(); ++k) {
            const form::Rect& r = classGrid.grid().cells[k].picture;
            trace.note("class-cell", std::to_string(k + 1) + " " + std::to_string(r.x + r.w / 2) + " " +
                                         std::to_string(r.y + r.h / 2) + " " + classGrid.nameOf(k));
        }
    }
    void stopExposureTimer() override { frames.stop(); }
    void close() override {
        closing = true;
        PostMessageW(hwnd, WM_CLOSE, 0, 0); // after the game's handler has returned
    }
};

void GameForm::Impl::create() {
    for (const form::Control& control : form::kControls) {
        ControlState& s = state(control.ctl);
        s.visible = control.visibleAtStart;
        s.text = widen(control.caption);
    }
    startPictures = std::thread([this] {
        checkPictures();
        decodePictures(true);
    });
    registerWindowClass(instance, {kWindowClass, windowProc, nullptr, LoadIconW(instance, L"APPICON")});
    hwnd = CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, widen(form::kCaption).c_str(),
                           WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU, 0, 0, form::kAreaWidth, form::kAreaHeight,
                           nullptr, nullptr, instance, this);
    exposure = std::make_unique<ExposureTimer>(hwnd, kExposureMessage);
}

// Real windows where the player types or presses, in the tab order (each made below the last), as
// the game has left them.
void GameForm::Impl::makeChildren() {
    if (childrenMade) return;
    childrenMade = true;
    // The common controls in the version the manifest names, loaded here rather than with the
    // program: their buttons and edit boxes, in the look of the Windows they run on.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    for (Ctl c : form::kTabOrder) {
        const form::Control& control = form::control(c);
        ControlState& s = state(c);
        if (control.kind == form::Kind::Button) {
            s.child = CreateWindowExW(
                0, L"BUTTON", s.text.c_str(), WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 1, 1, hwnd,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + indexOf(c))), instance, nullptr);
        } else {
            s.child =
                createWordBox(hwnd, instance, 100 + indexOf(c), [this](HWND box) { wordBoxPainted(box); });
        }
        SetWindowPos(s.child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (control.kind == form::Kind::Edit) SetWindowTextW(s.child, s.text.c_str());
        if (!s.enabled) EnableWindow(s.child, FALSE);
    }
    placeChildren();
    for (Ctl c : form::kTabOrder)
        if (state(c).visible) ShowWindow(state(c).child, SW_SHOWNA);
}

// Whether each built-in picture is there and whole, told by its headers; a broken one is named in a
// box before the window shows.
void GameForm::Impl::checkPictures() {
    for (const form::Control& control : form::kControls)
        if (control.kind == form::Kind::Picture && !isSlot(control.ctl) &&
            !builtInPictureHeadersRead(control.picture))
            brokenPictures.emplace_back(control.picture);
}

// Each built-in picture of the start screen, or each of the others (the board's slots blank), into
// its control's state.
void GameForm::Impl::decodePictures(bool ofStartScreen) {
    for (const form::Control& control : form::kControls) {
        if (control.kind != form::Kind::Picture || control.visibleAtStart != ofStartScreen) continue;
        state(control.ctl).picture =
            isSlot(control.ctl) ? blankSlotPicture() : builtInPicture(control.picture, nullptr);
    }
}

HFONT GameForm::Impl::font(const form::Control& control) {
    const int px = fit.textPx(control);
    const form::Font f = control.font;
    auto& slotFont = fonts[{px, f.bold}];
    if (!slotFont)
        slotFont = CreateFontW(-px, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                               DEFAULT_PITCH, fontFace().c_str());
    return slotFont;
}

RECT GameForm::Impl::rectOf(Ctl c) {
    const form::Control& control = form::control(c);
    RECT r = toRECT(fit.toWindow(control.place));
    if (control.sizesToText) { // from its left and top
        const SIZE size = fillLabelTextSize(hwnd, font(control), state(c).text);
        r.right = r.left + size.cx;
        r.bottom = r.top + size.cy;
    }
    return r;
}

void GameForm::Impl::layout() {
    RECT client{};
    GetClientRect(hwnd, &client);
    fit = form::fit(client.right, client.bottom);
    classGrid.layout(client.right, client.bottom);
    noteClassCells(); // the window's own size, once it covers the screen
    for (auto& [key, f] : fonts) DeleteObject(f);
    fonts.clear();
    if (childrenMade) placeChildren();
    if (backBitmap) {
        DeleteObject(backBitmap);
        backBitmap = nullptr;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void GameForm::Impl::placeChildren() {
    for (Ctl c : form::kTabOrder) {
        ControlState& s = state(c);
        const RECT r = rectOf(c);
        SetWindowPos(s.child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (form::control(c).kind == form::Kind::Button)
            SendMessageW(s.child, WM_SETFONT, reinterpret_cast<WPARAM>(font(form::control(c))), TRUE);
        else
            fitWordBox(c);
    }
}

void GameForm::Impl::fitWordBox(Ctl c) {
    ControlState& s = state(c);
    HFONT chosen = win32::fitWordBox(s.child, c, s.text, fontFace(), fit);
    if (s.childFont) DeleteObject(s.childFont);
    s.childFont = chosen;
}

void GameForm::Impl::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    // Everything is drawn into the back buffer first: the screen changes in one copy, no flicker.
    // But the first frame is drawn straight onto the window: there is nothing on the screen yet to
    // flicker, and a back buffer the size of the screen (4 MB of memory to fill) would delay it.
    const bool direct = !firstPaintNoted;
    if (!direct && (!backBitmap || backSize.cx != client.right || backSize.cy != client.bottom)) {
        if (backBitmap) DeleteObject(backBitmap);
        if (!backDc) backDc = CreateCompatibleDC(dc);
        backBitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
        SelectObject(backDc, backBitmap);
        backSize = {client.right, client.bottom};
    }
    HDC m = direct ? dc : backDc;
    SaveDC(m);
    IntersectClipRect(m, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    fill(m, ps.rcPaint, form::kBackground);

    // What the game drew on the surface, under every control, each rectangle at the window's own
    // resolution: filled in its pen colour, then inside its edges in its brush colour.
    const int edge = form::SurfaceLog::edgeWidth(fit);
    for (const form::SurfaceRect& r : surface.rects()) {
        RECT outer = toRECT(fit.toWindow(r.place)), overlap{};
        if (!IntersectRect(&overlap, &outer, &ps.rcPaint)) continue;
        fill(m, outer, r.pen);
        RECT inner = outer;
        InflateRect(&inner, -edge, -edge);
        if (inner.right > inner.left && inner.bottom > inner.top) fill(m, inner, r.brush);
    }

    childInPlay.paint(m, ps.rcPaint, client.right, client.bottom);
    for (Ctl c : form::kStacking)
        if (state(c).visible && !isChildWindow(form::control(c).kind)) drawControl(m, c);
    if (classGrid.shown()) classGrid.paint(m, ps.rcPaint);
    RestoreDC(m, -1);

    if (!direct)
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, m, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    EndPaint(hwnd, &ps);
    if (const auto frame = frames.painted(false); frame != form::ExposureFrames::Frame::None) {
        GdiFlush();
        frames.onScreen(frame);
    }
    if (trace.on()) {
        GdiFlush();
        if (!firstPaintNoted) trace.note("first-paint");
        if (boardShownSincePaint) trace.note("board-painted");
    }
    if (!firstPaintNoted) PostMessageW(hwnd, kMakeChildrenMessage, 0, 0);
    firstPaintNoted = true;
    boardShownSincePaint = false;
}

void GameForm::Impl::drawControl(HDC dc, Ctl c) {
    const form::Control& control = form::control(c);
    const ControlState& s = state(c);
    RECT r = rectOf(c);
    switch (control.kind) {
    case form::Kind::Label:
        paintFillLabel(dc, r, control, s.text, font(control));
        break;
    case form::Kind::SpeedButton: {
        // A raised tool button; pressed, it is sunk and its caption moves by a pixel.
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        const bool pressed = speedGroup.pressed(c);
        DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        if (pressed) OffsetRect(&r, 1, 1);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ old = SelectObject(dc, font(control));
        DrawTextW(dc, s.text.c_str(), static_cast<int>(s.text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        break;
    }
    case form::Kind::Picture:
        paintPictureBox(dc, r, pictureOf(c), fit.factor);
        if (!s.wordOver.empty()) paintWordOver(dc, r, s.wordOver, fontFace(), fit);
        break;
    case form::Kind::Edit:
    case form::Kind::Button:
        break; // windows of their own
    }
}

// The topmost shown control under the point that takes clicks; pictures and labels without a game
// handler take them too, so that nothing beneath them is clicked through.
std::optional<Ctl> GameForm::Impl::controlAt(POINT p) {
    for (auto it = form::kStacking.rbegin(); it != form::kStacking.rend(); ++it) {
        const Ctl c = *it;
        const ControlState& s = state(c);
        if (!s.visible || !s.enabled || s.child) continue;
        const RECT r = rectOf(c);
        if (PtInRect(&r, p)) return c;
    }
    return std::nullopt;
}

void GameForm::Impl::clicked(Ctl c) {
    trace.note("click", std::string(form::control(c).name));
    speedGroup.clicked(c, [this](Ctl button, bool) { invalidate(button); });
    if (game) game->click(c);
}

LRESULT GameForm::Impl::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
        pressedChild = classGrid.childAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        pressedOn =
            classGrid.shown() ? std::nullopt : controlAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        ReleaseCapture();
        const std::optional<Ctl> at = controlAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        const std::optional<Ctl> down = pressedOn;
        pressedOn.reset();
        if (classGrid.shown()) { // the class lies over everything on the start screen
            const int child = classGrid.childAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            const int pressed = pressedChild;
            pressedChild = -1;
            if (child >= 0 && child == pressed) {
                trace.note("child-click", std::to_string(child + 1));
                if (game) game->childClick(child + 1);
            }
            return 0;
        }
        if (at && at == down) clicked(*at); // press and release on the same control
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            for (Ctl c : {Ctl::ExitButton, Ctl::ChangePlayerButton})
                if (LOWORD(wParam) == 100 + indexOf(c)) clicked(c);
        return 0;
    case WM_CTLCOLOREDIT: {
        const auto edc = reinterpret_cast<HDC>(wParam);
        SetTextColor(edc, RGB(0, 0, 0));
        SetBkColor(edc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_TIMER:
        if (wParam == kSecondTimer && game) game->secondTick();
        return 0;
    case kMakeChildrenMessage:
        makeChildren();
        decodeOtherPictures();
        return 0;
    case kExposureMessage:
        if (exposure->current(wParam)) {
            trace.note("exposure-timer");
            if (game) frames.fired([this] { game->exposureEnded(); });
        }
        return 0;
    case WM_CLOSE:
        // Alt+F4 and the system's close leave as the exit button does: asked, and saved.
        if (closing || !game)
            DestroyWindow(hwnd);
        else
            game->closeRequested();
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, kSecondTimer);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK GameForm::Impl::windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = ownerOf<Impl>(hwnd, msg, lParam);
    if (self && msg == WM_NCCREATE) self->hwnd = hwnd;
    if (!self || !self->exposure) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->handle(msg, wParam, lParam);
}

// The moment the words are first on the screen: the exposure runs from it, and the benchmark notes it.
void GameForm::Impl::wordBoxPainted(HWND box) {
    if (const auto frame = frames.painted(true); frame != form::ExposureFrames::Frame::None) {
        GdiFlush();
        frames.onScreen(frame);
    }
    if (!wordsShownSincePaint) return;
    wordsShownSincePaint = false;
    if (trace.on()) {
        GdiFlush();
        trace.note("words-painted", narrow(ctl[static_cast<std::size_t>(GetDlgCtrlID(box) - 100)].text));
    }
}

// ---- GameForm ----

GameForm::GameForm(HINSTANCE instance) : d_(std::make_unique<Impl>(instance)) {
    d_->create();
    d_->layout();
}

GameForm::~GameForm() {
    Impl::finish(d_->startPictures);
    Impl::finish(d_->otherPictures);
    if (d_->hwnd && IsWindow(d_->hwnd)) DestroyWindow(d_->hwnd);
}

View& GameForm::view() {
    return *d_;
}

Speech& GameForm::speech() {
    return d_->speech;
}

void GameForm::attach(GameEvents& game) {
    d_->game = &game;
    d_->speech.onFinished([&game](int ticket) { game.voiceFinished(ticket); });
    SetTimer(d_->hwnd, kSecondTimer, form::kSecondTickMs, nullptr);
}

std::vector<std::string> GameForm::unreadBuiltInPictures() const {
    Impl::finish(d_->startPictures);
    return d_->brokenPictures;
}

void GameForm::showOnScreen() {
    Impl::finish(d_->startPictures);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(d_->hwnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT r = mi.rcMonitor;
    SetWindowPos(d_->hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    d_->trace.note("shown");
    UpdateWindow(d_->hwnd);
    // The keyboard's, once the first frame is out.
    SetForegroundWindow(d_->hwnd);
    SetFocus(d_->hwnd);
}

int GameForm::run() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(d_->hwnd, &msg)) continue; // Tab between the exit button and the word box
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

HWND GameForm::handle() const {
    return d_->hwnd;
}

} // namespace vext::win32
