/*
 * Builds and runs the window in which the game's words and their pictures are edited, with the
 * class of children on a second tab. Impl is both the window and the view that words_ talks back
 * to: clicks, keys and list notifications go in through windowProc, and words_ answers by calling
 * the overrides that ask, tell or redraw. The list keeps no text of its own, so after a change it
 * is enough to mark rows stale and let them be drawn again. load has to succeed before show,
 * tellProblemsAtOpening and run, which all use the window it makes; the message posted by
 * tellProblemsAtOpening waits until run dispatches it.
 */
#include "words_window.h"

#include "children_page.h"
#include "class_list.h"
#include "dialogs.h"
#include "form.h"
#include "game_form.h"
#include "microphone.h"
#include "speech.h"
#include "text.h"
#include "trace.h"
#include "voice.h"
#include "window_class.h"
#include "word_fit.h"
#include "word_return_setting.h"
#include "words_page.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef WM_DPICHANGED
// Headers set for an older Windows leave this message out; the number is the system's own, so the
// handler in windowProc compiles either way.
#define WM_DPICHANGED 0x02E0
#endif

namespace vext::win32 {

namespace {

// Widened once, before the program's entry point runs; it serves as the caption of the window and
// of the message boxes.
const std::wstring kTitle = widen(words_page::kTitle);
const wchar_t* const kClassName = L"VextWordsWindow";

// The commands: the page's buttons in the core's order (kWordsButtons), then the window's own.
constexpr WORD kFirstButton = 101;
// Button i has the id kFirstButton + i, and command() gets the index back by subtracting. The
// window's own ids start right after the last button, so a button added to kWordsButtons moves
// them up by one.
enum Command : WORD {
    CmdNextPage = kFirstButton + kWordsButtons.size(), // Ctrl+Tab: the words, the children
    CmdSayWords,                                       // the choice of when the game says the words
    CmdWordsReturn, // «Трудные слова возвращаются» (a check box)
};
// command() hands the ids from CmdAdd upwards to the children's page, so the last of the words'
// ids must stay below it; otherwise one of them would be taken for a child command.
static_assert(static_cast<int>(CmdWordsReturn) < static_cast<int>(ChildrenPage::CmdAdd));

COLORREF colorOf(Rgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

// A functionKey of 0 means Ctrl with a letter; otherwise the key is pressed alone, and 2 gives
// VK_F1 + 2 - 1 = VK_F2. With FVIRTKEY the letter is read as a virtual key code, which equals the
// character only for capitals, so the shortcut's letter has to be a capital.
ACCEL keysOf(const Shortcut& shortcut, WORD command) {
    if (shortcut.functionKey) return {FVIRTKEY, static_cast<WORD>(VK_F1 + shortcut.functionKey - 1), command};
    return {FVIRTKEY | FCONTROL, static_cast<WORD>(shortcut.letter), command};
}

// Design sizes at 96 dpi, scaled by the window's own dpi.
constexpr int kThumbnail = 48;
constexpr int kMargin = 8;
// Also the width of the unsaved note, which stands above the column of buttons.
constexpr int kButtonWidth = 250;
constexpr int kButtonHeight = 28;
constexpr int kGap = 5;
constexpr int kTabsHeight = 26;
constexpr int kFolderLineHeight = 22;

// Milliseconds since the process was created (the open time a teacher waits).
double msSinceProcessStart() {
    // Both times are system time in ticks of 100 ns, so 25,000,000 ticks come out as 2500 ms.
    // Counting from the process's creation takes in the loading done before the program's own code
    // starts.
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](FILETIME t) {
        // The high half is widened before the shift: shifting a 32-bit value by 32 is undefined.
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}

// ---- Small modal dialogs of the words page --------------------------------------------------

constexpr int kListId = 201;
// The picture needs an id because shown looks it up again; the prompts get -1, as nothing asks for
// them.
constexpr int kPictureId = 202;

// A word number 1..135; nullopt when cancelled.
std::optional<int> askWordNumber(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                 int initial) {
    // Goes round until the number is in range or the box is cancelled. A refused entry is not
    // kept: the next box starts from initial again, or empty when initial is 0.
    for (;;) {
        const auto text = askText(owner, title, prompt, initial > 0 ? std::to_wstring(initial) : L"", true);
        if (!text) return std::nullopt;
        // Digits only (a pasted text may hold anything), at most four.
        int number = 0;
        // Four digits always fit an int, so the conversion cannot overflow. Text that fails the
        // test leaves number at 0, which the range check below refuses with the same message:
        // "0012" is taken as 12, while "12a" and "12345" count as 0.
        if (!text->empty() && text->size() <= 4 &&
            std::all_of(text->begin(), text->end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            number = static_cast<int>(std::wcstol(text->c_str(), nullptr, 10));
        if (number >= 1 && number <= kWordLines) return number;
        showErrorBox(owner, kTitle, widen(words_page::kNumberRange));
    }
}

// The made picture at its size in the game, before it is taken; true for «Взять».
bool showPreview(HWND owner, const std::wstring& title, const std::wstring& prompt, const Pixels& preview,
                 Trace& trace) {
    // Made in build, where the dpi is known, but held out here: the bitmap must last as long as
    // the picture control shows it, so it is deleted after runDialog has returned. It stays null
    // if build did not get that far.
    HBITMAP bitmap = nullptr;
    Dialog contents;
    contents.title = title;
    contents.build = [&](HWND dialog, UINT dpi, HFONT font) {
        const Placer p{dialog, dpi, font};
        p.add(L"STATIC", prompt, SS_LEFT | SS_NOPREFIX, -1, 12, 12, 436, 72);
        HWND picture = p.add(L"STATIC", L"", SS_BITMAP, kPictureId, 130, 90, kPictureSide, kPictureSide);
        // makeBitmap wants real pixels, so the side is scaled here, while the control above is
        // placed in design sizes.
        bitmap = makeBitmap(preview, p.s(kPictureSide));
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        p.finish(widen(words_page::kTakePicture).c_str(), 460, 90 + kPictureSide + 12 + 42);
        // With the focus on this button, Enter takes the picture straight away.
        SetFocus(GetDlgItem(dialog, IDOK));
    };
    // Where the picture is on the screen, for the end-to-end test to read its pixels.
    contents.shown = [&](HWND dialog) {
        RECT place{};
        GetWindowRect(GetDlgItem(dialog, kPictureId), &place);
        trace.note("preview-shown", std::to_string(place.left) + " " + std::to_string(place.top));
    };
    const bool taken = runDialog(owner, contents);
    if (bitmap) DeleteObject(bitmap);
    return taken;
}

// A picture kept in subjects/прежние/, chosen from a list; nullopt when cancelled.
std::optional<std::string> askFormerPicture(HWND owner, const std::wstring& prompt,
                                            const std::vector<std::string>& names) {
    // Filled by accept while the list still exists; once runDialog returns, there is no list left
    // to ask.
    std::string chosen;
    Dialog contents;
    contents.title = kTitle;
    contents.build = [&](HWND dialog, UINT dpi, HFONT font) {
        const Placer p{dialog, dpi, font};
        p.add(L"STATIC", prompt, SS_LEFT | SS_NOPREFIX, -1, 12, 12, 436, 40);
        HWND list =
            p.add(L"LISTBOX", L"", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  kListId, 12, 58, 436, 220);
        // The list box has no LBS_SORT, so its rows keep the order of names and a row's index can
        // be used in names directly. Sorting the box would make accept return the wrong picture.
        for (const std::string& name : names)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(name).c_str()));
        // The first name is chosen beforehand, so the button works without a click in the list.
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        p.finish(widen(words_page::kPutBackPicture).c_str(), 460, 58 + 220 + 12 + 42);
        SetFocus(list);
    };
    contents.accept = [&](HWND dialog) {
        const auto at = SendDlgItemMessageW(dialog, kListId, LB_GETCURSEL, 0, 0);
        // With nothing selected the answer is LB_ERR, which is -1; cast to an index it would make
        // names.at throw.
        if (at < 0) return false;
        chosen = names.at(static_cast<std::size_t>(at));
        return true;
    };
    if (!runDialog(owner, contents)) return std::nullopt;
    return chosen;
}

// The recording's dialog: the core's screen drawn (what to do, the level meter, the time, the
// buttons), every button and every tick of its timer handed to the recorder.
void runRecorderDialog(HWND owner, VoiceRecorder& recorder) {
    // Four buttons are made once, with ids 310 to 313, and draw shows as many as the recorder's
    // screen has. A fifth one on a screen would not be shown.
    constexpr int kTextId = 301, kMeterId = 302, kElapsedId = 303, kFirstButtonId = 310, kButtons = 4;
    constexpr int kWidth = 600, kHeight = 186, kButtonW = 136;
    constexpr UINT_PTR kTick = 1;
    UINT dialogDpi = 96;
    // The recorder's clock starts here: tick gets the milliseconds since this moment, not the time
    // of day.
    const ULONGLONG opened = GetTickCount64();
    // Brings the controls in line with the recorder's present screen. It runs once from build and
    // again after each handled message, and it is where the dialog ends: a press or a tick that
    // finishes the recorder is noticed here.
    const auto draw = [&](HWND dialog) {
        if (recorder.finished()) {
            KillTimer(dialog, kTick);
            EndDialog(dialog, IDOK);
            return;
        }
        const RecorderScreen& screen = recorder.screen();
        SetDlgItemTextW(dialog, kTextId, widen(screen.text).c_str());
        // A screen without a meter puts the bar back to 0, so the last level heard does not stay
        // on it. The range is 0 to 100, set in build.
        SendDlgItemMessageW(dialog, kMeterId, PBM_SETPOS,
                            static_cast<WPARAM>(screen.meter ? screen.level : 0), 0);
        EnableWindow(GetDlgItem(dialog, kMeterId), screen.meter);
        SetDlgItemTextW(dialog, kElapsedId, widen(screen.elapsed).c_str());
        // The buttons the screen has, from the right edge, the first the default.
        const int shown = static_cast<int>(std::min<std::size_t>(screen.buttons.size(), kButtons));
        const auto s = [&](int v) { return MulDiv(v, static_cast<int>(dialogDpi), 96); };
        // Reckoned in design sizes and scaled when placed. Three buttons start at 600 - 12 - 3 *
        // 136 - 2 * 8 = 164, then 308 and 452, and the last ends at 588, which is 12 from the
        // edge.
        int x = kWidth - 12 - shown * kButtonW - (shown - 1) * 8;
        for (int k = 0; k < kButtons; ++k) {
            HWND button = GetDlgItem(dialog, kFirstButtonId + k);
            if (k >= shown) {
                ShowWindow(button, SW_HIDE);
                continue;
            }
            const std::wstring label = widen(screen.buttons[static_cast<std::size_t>(k)].second);
            // draw runs on each tick, so a label is set only when it differs; setting it anew
            // every time would repaint the button and make it flicker.
            if (windowText(button) != label) SetWindowTextW(button, label.c_str());
            SetWindowPos(button, nullptr, s(x), s(kHeight - 12 - 30), s(kButtonW), s(30), SWP_NOZORDER);
            // Buttons change their part from screen to screen, so the heavy default frame is set
            // or taken away each time.
            SendMessageW(button, BM_SETSTYLE, k == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
            ShowWindow(button, SW_SHOW);
            x += kButtonW + 8;
        }
        // The style above is only the look; this is what tells the dialog which button Enter
        // presses.
        SendMessageW(dialog, DM_SETDEFID, kFirstButtonId, 0);
    };
    Dialog contents;
    contents.title = widen(recorder.screen().title);
    contents.build = [&](HWND dialog, UINT dpi, HFONT font) {
        // Kept for draw, which is also called from handle, where no dpi is passed.
        dialogDpi = dpi;
        const Placer p{dialog, dpi, font};
        p.add(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kTextId, 12, 12, kWidth - 24, 54);
        HWND meter = p.add(PROGRESS_CLASSW, L"", PBS_SMOOTH, kMeterId, 12, 74, kWidth - 24, 22);
        SendMessageW(meter, PBM_SETRANGE32, 0, 100);
        p.add(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kElapsedId, 12, 102, kWidth - 24, 22);
        // Placed at 0, 0 without a label for now; draw gives them both. They are made from left to
        // right, which is the order Tab follows.
        for (int k = 0; k < kButtons; ++k)
            p.add(L"BUTTON", L"", WS_TABSTOP | BS_PUSHBUTTON, kFirstButtonId + k, 0, 0, kButtonW, 30);
        // kWidth and kHeight are the inside of the dialog, so the frame and caption are added
        // before the window is sized.
        RECT r{0, 0, p.s(kWidth), p.s(kHeight)};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
        SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        // The first button has to be shown and labelled before it can take the focus in the next
        // line.
        draw(dialog);
        SetFocus(GetDlgItem(dialog, kFirstButtonId));
        SetTimer(dialog, kTick, recording::kTickMs, nullptr);
    };
    contents.handle = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_TIMER && wParam == kTick) {
            // The time is worked out from the clock rather than by counting ticks, since WM_TIMER
            // messages can come late or be merged.
            recorder.tick(static_cast<long long>(GetTickCount64() - opened));
        } else if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
            // Escape or the frame's close button is «Отмена»; Enter is the default button.
            if (LOWORD(wParam) == IDCANCEL)
                recorder.press(RecorderButton::Cancel);
            else if (!recorder.screen().buttons.empty())
                recorder.press(recorder.screen().buttons.front().first);
        } else if (message == WM_COMMAND && LOWORD(wParam) >= kFirstButtonId &&
                   LOWORD(wParam) < kFirstButtonId + kButtons && HIWORD(wParam) == BN_CLICKED) {
            const auto k = static_cast<std::size_t>(LOWORD(wParam) - kFirstButtonId);
            // The index is checked against the screen as it is now, because the number of buttons
            // may have changed since the click was made.
            if (k < recorder.screen().buttons.size()) recorder.press(recorder.screen().buttons[k].first);
        } else {
            // Other messages are left unhandled and skip the redraw below.
            return false;
        }
        // A press or a tick can change the text, the meter and the buttons together, so the whole
        // screen is drawn again.
        draw(dialog);
        return true;
    };
    runDialog(owner, contents);
}

} // namespace

// ---- The window ------------------------------------------------------------------------------

struct WordsWindow::Impl final : private WordsPageView {
  public:
    // words_ is given the measuring lambda, speech_, microphone_ and this very object, and
    // children_ is given trace_. measure also uses members declared after words_, so the lambda is
    // meant for calls made once construction is over.
    Impl(HINSTANCE instance, Files& files)
        : instance_(instance), face_(gameFontFace()), files_(files),
          words_(files, form::widerThanWordBox([this](std::string_view word, const form::Font& font) {
                     return measure(word, font);
                 }),
                 speech_, *this, microphone_),
          children_(instance, files, trace_) {}
    // The measuring fonts can be deleted before their DC because measure puts the old font back
    // after each use, so none is still selected there. The handles are tested because load may
    // have stopped before making them.
    ~Impl() override {
        for (auto& [key, font] : measureFonts_) DeleteObject(font);
        if (measureDc_) DeleteDC(measureDc_);
        dropFonts();
        if (images_) ImageList_Destroy(images_);
        for (HACCEL table : shortcuts_)
            if (table) DestroyAcceleratorTable(table);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Makes the window and its controls, fills them and builds the key tables, leaving the window
    // hidden. False means that the window could not be created, and then nothing below that point
    // exists.
    bool load() {
        trace_.note("start");
        // The classes of the list, the tabs, the tooltips and the recorder's progress bar must be
        // registered before the first such control is created.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES |
                                                           ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                           ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        // Held back until words_.load, so that the words' page can report a trouble with the class
        // along with its own.
        const std::string classProblem = children_.load();

        registerWindowClass(instance_, {kClassName, windowProc, GetSysColorBrush(COLOR_BTNFACE),
                                        LoadIconW(instance_, MAKEINTRESOURCEW(1))});

        // As large as the design size, within the monitor's work area, centred on it.
        POINT origin{0, 0};
        MONITORINFO monitor{};
        // Without the size filled in, GetMonitorInfoW fails and the work area stays empty.
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT work = monitor.rcWork;
        // The size here is provisional: the dpi can be read only from an existing window, and the
        // real size depends on it. The last argument carries this object to windowProc.
        hwnd_ = CreateWindowExW(0, kClassName, kTitle.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                work.left, work.top, 640, 480, nullptr, nullptr, instance_, this);
        if (!hwnd_) return false;
        dpi_ = dpiOf(hwnd_);
        // At 144 dpi the design width of 1040 becomes 1560; on a work area 1366 wide the window
        // then takes 1366 and starts at its left edge.
        const int w = std::min<int>(s(1040), work.right - work.left);
        const int h = std::min<int>(s(700), work.bottom - work.top);
        SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - w) / 2,
                     work.top + (work.bottom - work.top - h) / 2, w, h, SWP_NOZORDER);
        // The order matters. words_.load answers through the view's methods, which write to the
        // controls and to the thumbnail flags, so makeControls and fillList come first; layout
        // comes last because the height of the voice's label depends on its text.
        makeControls();
        fillList();
        words_.load(classProblem); // fills the rows and the settings
        trace_.note("loaded");
        layout();

        // One table per page: the two pages give some keys (Ctrl+R, Ctrl+L) their own meanings.
        const std::vector<ACCEL> turnPage = {ACCEL{FVIRTKEY | FCONTROL, VK_TAB, CmdNextPage},
                                             ACCEL{FVIRTKEY | FCONTROL, VK_NEXT, CmdNextPage}};
        std::vector<ACCEL> wordKeys = turnPage;
        // The same numbering as in makeControls, so a shortcut and a click on its button reach
        // command() with the same id.
        for (std::size_t i = 0; i < kWordsButtons.size(); ++i)
            wordKeys.push_back(keysOf(kWordsButtons[i].shortcut, static_cast<WORD>(kFirstButton + i)));
        std::vector<ACCEL> childKeys = turnPage;
        for (const ACCEL key : ChildrenPage::shortcuts()) childKeys.push_back(key);
        // The place in shortcuts_ is the page's number: run() picks the table by page_.
        shortcuts_[0] = CreateAcceleratorTableW(wordKeys.data(), static_cast<int>(wordKeys.size()));
        shortcuts_[1] = CreateAcceleratorTableW(childKeys.data(), static_cast<int>(childKeys.size()));
        return true;
    }

    // Row 0 is the first group's title, so word 1 stands in row 1.
    void show() {
        // The first word is chosen, so that every button works at once.
        ListView_SetItemState(list_, rowOf(1), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // Paints at once instead of waiting for the message loop, so the time noted below includes
        // the first rows and their thumbnails, and thumbnails_ tells how many were made.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.0f ms %d", msSinceProcessStart(), thumbnails_);
        trace_.note("words-shown", shown);
        SetFocus(list_);

        // The speech API is asked once the window is up.
        words_.voiceAnswered(speech_.systemVoice());
    }

    // Said when the message loop first runs, the window there to be seen behind the box.
    void tellProblemsAtOpening(bool gameRunning) { PostMessageW(hwnd_, WM_APP, gameRunning ? 1 : 0, 0); }

    // Ends when GetMessageW gives 0 for WM_QUIT, posted in WM_DESTROY, or -1 for an error, which a
    // plain truth test would take for a message.
    int run() {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Shortcuts are tried before IsDialogMessageW, which would otherwise use keys such as
            // Ctrl+Tab for moving between the controls.
            if (TranslateAcceleratorW(hwnd_, shortcuts_[page_ == 0 ? 0 : 1], &message)) continue;
            // This is not a real dialog, so Tab between the controls and Enter as IDOK work only
            // through this call.
            if (IsDialogMessageW(hwnd_, &message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return 0;
    }

  private:
    // MulDiv rounds to the nearest pixel: at 120 dpi a gap of 5 is 6.25 and becomes 6, a button
    // width of 250 is 312.5 and becomes 313.
    int s(int v) const { return MulDiv(v, static_cast<int>(dpi_), 96); }

    // The width of a word in the game's font at the design size (the game's window at scale 1).
    int measure(std::string_view word, const form::Font& look) {
        // The DC and the fonts are kept between calls, since many words are measured in few sizes.
        // Nothing here is scaled by this window's dpi: the width has to be that of the game, not
        // of this window.
        if (!measureDc_) measureDc_ = CreateCompatibleDC(nullptr);
        // A new pair of size and weight enters the map as null, and the reference lets the font
        // made below be stored in place.
        HFONT& font = measureFonts_[{look.px, look.bold}];
        if (!font)
            font = CreateFontW(-look.px, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                               DEFAULT_PITCH, face_.c_str());
        // The previous font is put back afterwards, because a font still selected in a DC cannot
        // be deleted properly.
        HGDIOBJ old = SelectObject(measureDc_, font);
        const std::wstring text = widen(word);
        SIZE size{};
        GetTextExtentPoint32W(measureDc_, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(measureDc_, old);
        return size.cx;
    }

    // Sets the handles to null after deleting, so it can be called both on a change of dpi and in
    // the destructor. The controls go on naming the old fonts until applyFonts, which has to
    // follow while the window lives.
    void dropFonts() {
        if (font_) DeleteObject(font_);
        if (boldFont_) DeleteObject(boldFont_);
        font_ = boldFont_ = nullptr;
    }

    // The height of a label's text wrapped at width, in its font.
    int textHeight(HWND label, int width) const {
        // One character more than the text, for the closing null that GetWindowTextW writes; the
        // string is then cut to what was really copied.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
        HDC dc = GetDC(label);
        // Measures in the plain font, so the result fits hint_ and voiceLabel_ but would not fit
        // status_, which is bold.
        const HGDIOBJ was = SelectObject(dc, font_);
        RECT box{0, 0, width, 0};
        // DT_CALCRECT draws nothing and only moves the bottom of the box. DT_NOPREFIX matches the
        // labels' own style, so an ampersand counts as a character in both.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        SelectObject(dc, was);
        ReleaseDC(label, dc);
        return static_cast<int>(box.bottom);
    }

    // Labels get no id and a size of 10 by 10 as a stand-by; layout places them and applyFonts
    // gives them their font.
    HWND addStatic(const std::wstring& text) const {
        return CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                               0, 10, 10, hwnd_, nullptr, instance_, nullptr);
    }

    // The order of creation is also the order of Tab: the list, the buttons, the choice, the check
    // box. The tabs have no WS_TABSTOP and are turned with the mouse or the shortcuts.
    void makeControls() {
        font_ = makeUiFont(dpi_, false);
        boldFont_ = makeUiFont(dpi_, true);
        folder_ = addStatic(widen(words_.folderLine()));
        // Two pages: the words and pictures, and the class of children who play in turn.
        tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 100,
                                30, hwnd_, nullptr, instance_, nullptr);
        for (std::string_view title : {words_page::kWordsTab, words_page::kChildrenTab}) {
            // pszText is a pointer to writable text, so each title is copied into a string of its
            // own that lasts for the call.
            std::wstring text = widen(title);
            TCITEMW tab{};
            tab.mask = TCIF_TEXT;
            tab.pszText = text.data();
            TabCtrl_InsertItem(tabs_, TabCtrl_GetItemCount(tabs_), &tab);
        }
        children_.create(hwnd_, dpi_, font_);
        // LVS_SHOWSELALWAYS keeps the chosen row visible while the focus is on a button, as the
        // buttons act on that row. LVS_SINGLESEL is what lets selected() take the first selected
        // row as the only one.
        list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                    LVS_SHOWSELALWAYS | LVS_OWNERDATA,
                                0, 0, 100, 100, hwnd_, nullptr, instance_, nullptr);
        ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
        // The column numbers are those cellText goes by: 0 the number, 1 the word, 2 the marks.
        // Their widths are set in layout.
        for (int c = 0; c < 3; ++c) {
            std::wstring title = widen(words_page::kColumns[static_cast<std::size_t>(c)]);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            column.pszText = title.data();
            column.iSubItem = c;
            ListView_InsertColumn(list_, c, &column);
        }
        tips_ = makeTooltips(hwnd_, dpi_);
        for (std::size_t i = 0; i < kWordsButtons.size(); ++i) {
            HWND button = CreateWindowExW(
                0, L"BUTTON", widen(kWordsButtons[i].label).c_str(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10, hwnd_,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButton + i)), instance_, nullptr);
            // Button i stands at index i, the same as in kWordsButtons; layout relies on this to
            // find each button's action.
            buttons_.push_back(button);
            addTooltip(tips_, hwnd_, button, tooltip(kWordsButtons[i]));
        }
        hint_ = addStatic(widen(words_page::kHint));
        status_ = addStatic(L"");
        // Adding the flag is enough, because SS_LEFT is 0 and leaves nothing to clear.
        SetWindowLongPtrW(status_, GWL_STYLE, GetWindowLongPtrW(status_, GWL_STYLE) | SS_RIGHT);
        // Hearing the words: when the game says them, and which voice it has.
        sayWordsLabel_ = addStatic(widen(words_page::kSayWordsLabel));
        // For a combo box the height given covers the list when it is open, hence 200 here and in
        // layout.
        sayWords_ = CreateWindowExW(
            0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 0, 10, 200, hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(CmdSayWords)), instance_, nullptr);
        // The entries must stand in the order of the SayWords values: the index is cast to that
        // type when the user chooses, and back in showSayWords.
        for (std::string_view choice : kSayWordsChoices)
            SendMessageW(sayWords_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(choice).c_str()));
        addTooltip(tips_, hwnd_, sayWords_, std::string(words_page::kSayWordsTip));
        wordsReturn_ = CreateWindowExW(
            0, L"BUTTON", widen(kWordReturnLabel).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0, 0, 10, 10, hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(CmdWordsReturn)), instance_, nullptr);
        addTooltip(tips_, hwnd_, wordsReturn_, std::string(kWordReturnTip));
        voiceLabel_ = addStatic(L"");
        applyFonts();
    }

    // Sends the fonts without asking for a redraw, as layout or the first painting follows. A
    // control added to the words' page has to be named here, in showPage and in noteExtent as
    // well.
    void applyFonts() {
        SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        children_.setFont(font_);
        SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        for (HWND b : buttons_) SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_), FALSE);
        for (HWND w : {folder_, hint_, sayWordsLabel_, sayWords_, wordsReturn_, voiceLabel_, tips_})
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }

    // The rows: each group's title, then its words; a word's row is number + its group's index.
    static int rowOf(int number) { return number + groupOfWord(number); }
    // One row for each word and one for each group's title.
    static constexpr int kRows = kWordLines + static_cast<int>(kWordGroups.size());
    // The word number at a row; -1 - g for group g's title row.
    static int numberAt(int row) {
        // In group g a word stands g + 1 titles down, but rows count from 0, so its row is its
        // number plus g. If group 0 ended at word 10, row 11 would be the next title and give -2,
        // and row 12 would give 12 - 1 = 11. The title is tested before the range, since its row
        // also lies below the group's last word.
        for (int g = 0; g < static_cast<int>(kWordGroups.size()); ++g) {
            const int title = rowOf(kWordGroups[static_cast<std::size_t>(g)].first) - 1;
            if (row == title) return -1 - g;
            if (row <= rowOf(kWordGroups[static_cast<std::size_t>(g)].last)) return row - g;
        }
        // Past the last row; cellText shows such a row as blank.
        return 0;
    }

    // The list holds no items of its own (LVS_OWNERDATA): it asks for each row's text and picture as
    // it draws the row, so only the rows on the screen cost anything when the window opens.
    void fillList() {
        // The images come first, as the thumbnail flags must have their full length before the
        // list asks for a row.
        makeImages();
        ListView_SetItemCountEx(list_, kRows, LVSICF_NOSCROLL);
    }

    // An image list of the window's thumbnail size: image 0 is «no picture», image n word n's (made
    // when its row is first drawn).
    void makeImages() {
        // Also runs when the dpi changes: images of another size need a new list, and all
        // thumbnails have to be made again.
        if (images_) ImageList_Destroy(images_);
        const int side = s(kThumbnail);
        images_ = ImageList_Create(side, side, ILC_COLOR32, kWordLines + 1, 0);
        HBITMAP blank = makeBitmap({}, side);
        ImageList_Add(images_, blank, nullptr);
        // ImageList_Add copies the picture, so the bitmap can go at once; thumbnail() does the
        // same after replacing one.
        DeleteObject(blank);
        // Makes the places exist, so that ImageList_Replace can fill number n later. Until then
        // their content is undefined, which is why thumbnail() returns 0 for a word without a
        // picture.
        ImageList_SetImageCount(images_, kWordLines + 1);
        ListView_SetImageList(list_, images_, LVSIL_SMALL);
        // One longer than the number of words, so that a word's number is its index; place 0
        // belongs to no word.
        thumbnailMade_.assign(kWordLines + 1, false);
        hasThumbnail_.assign(kWordLines + 1, false);
    }

    // Word n's image index, its thumbnail made from the book's picture when not made yet.
    int thumbnail(int n) {
        if (!thumbnailMade_[static_cast<std::size_t>(n)]) {
            // Marked before the picture is looked at, so a word without one is remembered too and
            // is not looked up again at each redraw.
            thumbnailMade_[static_cast<std::size_t>(n)] = true;
            const WordBook& book = words_.book();
            const Pixels picture = book.word(n).picture == PictureState::None ? Pixels{} : book.picture(n);
            const bool has = picture.width > 0 && picture.height > 0;
            // When a picture is taken away, its old image stays in the list, and this flag alone
            // keeps it from being shown.
            hasThumbnail_[static_cast<std::size_t>(n)] = has;
            if (has) {
                HBITMAP bitmap = makeBitmap(picture, s(kThumbnail));
                ImageList_Replace(images_, n, bitmap, nullptr);
                DeleteObject(bitmap);
                // Counts the thumbnails made, including those made again; show() puts the figure
                // in the trace.
                ++thumbnails_;
            }
        }
        return hasThumbnail_[static_cast<std::size_t>(n)] ? n : 0;
    }

    // What a row shows in a column.
    std::wstring cellText(int row, int column) const {
        const int n = numberAt(row);
        // Undoes numberAt's coding: -3 is group -1 + 3 = 2. The title stands in the word's column
        // and the other two stay empty.
        if (n < 0) return column == 1 ? widen(kWordGroups[static_cast<std::size_t>(-1 - n)].title) : L"";
        if (n == 0) return L"";
        if (column == 0) return std::to_wstring(n);
        return widen(column == 1 ? words_.row(n).text : words_.row(n).marks);
    }

    // Places everything anew from the client area, so it may be called at any time once the
    // controls exist: on a new size, a new dpi or a new voice text.
    void layout() {
        RECT client{};
        GetClientRect(hwnd_, &client);
        const int m = s(kMargin), bw = s(kButtonWidth), bh = s(kButtonHeight);
        const int width = static_cast<int>(client.right), height = static_cast<int>(client.bottom);
        // The game folder's line with the unsaved note at its right, then the pages' tabs, then the
        // page: the list, and beside it the buttons, the voice's settings and the hint.
        MoveWindow(folder_, m, m, width - 3 * m - bw, s(kFolderLineHeight), TRUE);
        MoveWindow(status_, width - m - bw, m, bw, s(kFolderLineHeight), TRUE);
        const int tabsTop = m + s(kFolderLineHeight);
        const int top = tabsTop + s(kTabsHeight) + m;
        MoveWindow(tabs_, m, tabsTop, width - 2 * m, s(kTabsHeight), TRUE);
        // The children's page begins one margin above the list and reaches the foot of the window:
        // top - m plus height - top + m is height.
        children_.place(0, top - m, width, height - top + m);
        // The hint under the list, as tall as its lines there: in the buttons' narrow column it ran
        // past the window's foot at 150 %.
        const int listWidth = std::max(s(200), width - 3 * m - bw);
        // The hint is measured first, because the list gets the height that is left over, though
        // not less than 100 design pixels.
        const int hintHeight = textHeight(hint_, listWidth);
        const int listHeight = std::max(s(100), height - top - m - s(kGap) - hintHeight);
        MoveWindow(list_, m, top, listWidth, listHeight, TRUE);
        MoveWindow(hint_, m, top + listHeight + s(kGap), listWidth, hintHeight, TRUE);
        const int x = m + listWidth + m;
        int y = top;
        // The two ways to a recording share a row, each half of it: a row more ran the voice's text
        // past the window's foot at 150 % on 1366 × 768.
        const int half = (bw - s(kGap)) / 2;
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const WordsAction action = kWordsButtons[i].action;
            // A little extra room sets saving apart from the buttons above it.
            if (action == WordsAction::Save) y += s(kGap);
            // Leaves y as it is, so the next button lands in the same row. RecordingFile therefore
            // has to follow Recording directly in kWordsButtons.
            if (action == WordsAction::Recording) {
                MoveWindow(buttons_[i], x, y, half, bh, TRUE);
                continue;
            }
            if (action == WordsAction::RecordingFile)
                MoveWindow(buttons_[i], x + bw - half, y, half, bh, TRUE);
            else
                MoveWindow(buttons_[i], x, y, bw, bh, TRUE);
            y += bh + s(kGap);
        }
        // Below the gap the label takes 20, the closed choice the next 28 and the check box 32,
        // which ends at 80; the voice's text begins at 82.
        MoveWindow(sayWordsLabel_, x, y + s(kGap), bw, s(20), TRUE);
        MoveWindow(sayWords_, x, y + s(kGap) + s(20), bw, s(200), TRUE);
        MoveWindow(wordsReturn_, x, y + s(kGap) + s(48), bw, s(32), TRUE);
        y += s(kGap) + s(82);
        MoveWindow(voiceLabel_, x, y, bw, textHeight(voiceLabel_, bw), TRUE);
        // The number with its thumbnail, the word, and the marks taking what is left; the number
        // as wide as the widest in the list's font, with the list's padding either side.
        RECT inner{};
        GetClientRect(list_, &inner);
        const int numberWidth = s(kThumbnail) + ListView_GetStringWidth(list_, L"135") + s(16);
        const int wordWidth = s(170); // 20 letters
        ListView_SetColumnWidth(list_, 0, numberWidth);
        ListView_SetColumnWidth(list_, 1, wordWidth);
        // The width of a scroll bar is held back even when none is showing, and the marks keep at
        // least 120 however narrow the list becomes.
        ListView_SetColumnWidth(list_, 2,
                                std::max(s(120), static_cast<int>(inner.right) - numberWidth - wordWidth -
                                                     GetSystemMetrics(SM_CXVSCROLL)));
        if (trace_.on()) noteExtent();
    }

    // For the end-to-end test of a small screen: the client area and how far the words page's
    // controls reach in it ("1350 709 1342 700"), a long label's by its wrapped text, whatever height
    // it was given: nothing is cut when the reach is within the area.
    void noteExtent() {
        // Measures the controls where they really stand, so it must run after they have been
        // moved.
        RECT client{};
        GetClientRect(hwnd_, &client);
        LONG right = 0, bottom = 0;
        std::vector<HWND> controls(buttons_.begin(), buttons_.end());
        controls.insert(controls.end(), {folder_, status_, tabs_, list_, hint_, sayWordsLabel_, sayWords_,
                                         wordsReturn_, voiceLabel_});
        for (HWND control : controls) {
            RECT box{};
            GetWindowRect(control, &box);
            // Screen coordinates become client ones; the 2 says that the rectangle is passed as
            // two points.
            MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&box), 2);
            if (control == hint_ || control == voiceLabel_)
                box.bottom = box.top + textHeight(control, static_cast<int>(box.right - box.left));
            right = std::max(right, box.right);
            bottom = std::max(bottom, box.bottom);
        }
        trace_.note("laid-out", std::to_string(client.right) + " " + std::to_string(client.bottom) + " " +
                                    std::to_string(right) + " " + std::to_string(bottom));
    }

    // The selected word's number, or 0.
    int selected() const {
        // A group's title gives a negative number, which is raised to 0, so it counts the same as
        // no selection.
        const int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
        return row < 0 ? 0 : std::max(0, numberAt(row));
    }

    // ---- What the page asks of the window ----

    std::string chooseFile(const std::string& title, FileKind kind) override {
        // The full name is needed: inside the class this override hides the free function of the
        // same name. startFolders_ is passed each time, so what it holds lasts as long as the
        // window.
        return narrow(vext::win32::chooseFile(hwnd_, widen(title), filterOf(kind), kind, startFolders_));
    }
    Answer ask(const Question& question) override {
        // Only the two named buttons count as an answer; any other result, such as a box closed
        // without choosing, is taken as Cancel.
        switch (askYesNoCancel(hwnd_, kTitle, widen(question.text),
                               {widen(question.yes), widen(question.no), widen(question.cancel)})) {
        case IDYES:
            return Answer::Yes;
        case IDNO:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
        const auto text = vext::win32::askText(hwnd_, widen(title), widen(prompt), widen(initial));
        if (!text) return std::nullopt;
        return narrow(*text);
    }
    int askNumber(const std::string& title, const std::string& prompt, int initial) override {
        // 0 can stand for a cancelled box because the numbers accepted start at 1.
        return askWordNumber(hwnd_, widen(title), widen(prompt), initial).value_or(0);
    }
    bool previewPicture(const std::string& title, const std::string& prompt, const Pixels& preview) override {
        return showPreview(hwnd_, widen(title), widen(prompt), preview, trace_);
    }
    std::optional<std::string> chooseFormerPicture(const std::string& prompt,
                                                   const std::vector<std::string>& names) override {
        return askFormerPicture(hwnd_, widen(prompt), names);
    }
    // A problem's box is noted on one line (the end-to-end test reads which file it names).
    void tell(const std::string& text, Tone tone) override {
        if (tone == Tone::Info) return showInfoBox(hwnd_, kTitle, widen(text));
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        // Noted before the box opens, as the call below does not return until the box is closed.
        trace_.note("error-box", line);
        showWarningBox(hwnd_, kTitle, widen(text));
    }
    void showRow(int number) override {
        // Only marks the thumbnail as stale; the redraw makes the list ask for the row again, and
        // thumbnail() then makes it from the book's present picture.
        thumbnailMade_[static_cast<std::size_t>(number)] = false;
        ListView_RedrawItems(list_, rowOf(number), rowOf(number));
    }
    // Every row asked again, every thumbnail made again as it is drawn.
    void showAll() override {
        // hasThumbnail_ can stay as it is, since thumbnail() writes it anew before reading it. The
        // unsaved note is brought up to date here too, and not in showRow.
        thumbnailMade_.assign(kWordLines + 1, false);
        InvalidateRect(list_, nullptr, FALSE);
        SetWindowTextW(status_, words_.unsaved() ? widen(words_page::kUnsaved).c_str() : L"");
    }
    void selectWord(int number) override {
        const int row = rowOf(number);
        // The index -1 means all rows, so the old selection is cleared before the new row is
        // chosen.
        ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, row, FALSE);
    }
    void showVoice(const std::string& text) override {
        SetWindowTextW(voiceLabel_, widen(text).c_str());
        layout(); // the label as tall as its new text
    }
    void showSayWords(SayWords when) override {
        // Setting the choice from code sends no CBN_SELCHANGE, so the value does not come back to
        // words_ as if the user had picked it.
        SendMessageW(sayWords_, CB_SETCURSEL, static_cast<WPARAM>(when), 0);
    }
    void showWordsReturn(bool on) override {
        // BM_SETCHECK sends no BN_CLICKED, so this does not call setWordsReturn in turn.
        SendMessageW(wordsReturn_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // The cursor holds only until the next mouse move is handled, which is enough for work that
    // keeps the message loop waiting.
    void busy(bool on) override { SetCursor(LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW)); }
    void noted(std::string_view event, const std::string& detail) override {
        trace_.note(std::string(event).c_str(), detail);
    }
    void runRecorder(VoiceRecorder& recorder) override { runRecorderDialog(hwnd_, recorder); }

    // Shows page 0 (the words) or 1 (the children).
    void showPage(int page) {
        // Set first, because run() and command() go by it. Selecting the tab from code sends no
        // TCN_SELCHANGE, so this does not call itself. The folder's line, the unsaved note and the
        // tabs are left alone and stay on both pages.
        page_ = page;
        TabCtrl_SetCurSel(tabs_, page);
        for (HWND w : buttons_) ShowWindow(w, page == 0 ? SW_SHOW : SW_HIDE);
        for (HWND w : {list_, hint_, sayWordsLabel_, sayWords_, wordsReturn_, voiceLabel_})
            ShowWindow(w, page == 0 ? SW_SHOW : SW_HIDE);
        ShowWindow(children_.handle(), page == 1 ? SW_SHOW : SW_HIDE);
        // The focus must leave the page being hidden, or the keys would go to a control that
        // nobody sees.
        SetFocus(page == 0 ? list_ : children_.view());
        trace_.note("page", page == 0 ? "words" : "children");
    }

    void command(WORD id) {
        if (id == CmdNextPage) {
            showPage(1 - page_);
            return;
        }
        // Tested before the page check below, so the children's commands get through on their own
        // page and are dropped on the words' page.
        if (id >= ChildrenPage::CmdAdd && id <= ChildrenPage::CmdPutNames) {
            if (page_ == 1) children_.command(id);
            return;
        }
        if (page_ != 0) return; // the words' shortcuts act on the words' page only
        // IsDialogMessageW sends IDOK for Enter when the window names no default button. The focus
        // is checked because Enter in another control, such as the choice, arrives here too.
        if (id == IDOK) {       // Enter in the list
            if (GetFocus() == list_) words_.changeText(selected());
        } else if (id >= kFirstButton && id < kFirstButton + kWordsButtons.size()) {
            words_.run(kWordsButtons[id - kFirstButton].action, selected());
        }
        // A click on a button takes the focus away; giving it back lets the arrow keys go on from
        // the chosen row.
        SetFocus(list_);
    }

    LRESULT notify(NMHDR* header) {
        if (header->hwndFrom == tabs_ && header->code == TCN_SELCHANGE) showPage(TabCtrl_GetCurSel(tabs_));
        if (header->hwndFrom != list_) return 0;
        switch (header->code) {
        case NM_SETFOCUS: // the keyboard is with the list (the end-to-end test waits for it)
            trace_.note("list-focus");
            return 0;
        case NM_DBLCLK:
            // A double click on a group's title gives 0 and does nothing.
            if (const int n = selected()) words_.changeText(n);
            return 0;
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
            const int n = numberAt(item.iItem);
            // The list says in the mask what it needs, and only that is filled in. The text goes
            // into the list's own buffer, cut to its length.
            if (item.mask & LVIF_TEXT) {
                const std::wstring text = cellText(item.iItem, item.iSubItem);
                lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
            }
            // Asked for as the row is drawn, so this is where a thumbnail is made for the first
            // time. Titles have no image at all, which differs from image 0, the blank one.
            if (item.mask & LVIF_IMAGE) item.iImage = n > 0 ? thumbnail(n) : I_IMAGENONE;
            return 0;
        }
        case LVN_GETINFOTIPW: { // the whole of the marks when the column cuts them short
            auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(header);
            const std::wstring marks = cellText(tip->iItem, 2);
            if (!marks.empty() && tip->pszText && tip->cchTextMax > 0)
                lstrcpynW(tip->pszText, marks.c_str(), tip->cchTextMax);
            return 0;
        }
        case LVN_ODFINDITEMW: { // typing a number goes to that word
            const auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
            // Only searches by text are answered; -1 means that nothing was found.
            if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
            const std::wstring wanted = find->lvfi.psz;
            for (int k = 0; k < kRows; ++k) {
                // Starts at the row the list names, or at 0 when that is negative, and goes round
                // past the end, so each row is tried once. The match is on the beginning of the
                // number: from the top "13" finds word 13, from further down it may find 130
                // first.
                const int row = (std::max(0, find->iStart) + k) % kRows;
                if (numberAt(row) > 0 && cellText(row, 0).rfind(wanted, 0) == 0) return row;
            }
            return -1;
        }
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
            // One choice can bring several notices about a row; only the change from unselected to
            // selected is noted. For a title the number noted is negative.
            if (change->iItem >= 0 && (change->uNewState & LVIS_SELECTED) &&
                !(change->uOldState & LVIS_SELECTED))
                trace_.note("selected", std::to_string(numberAt(change->iItem)));
            return 0;
        }
        case NM_CUSTOMDRAW: {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
            switch (draw->nmcd.dwDrawStage) {
            case CDDS_PREPAINT:
                // Each stage has to be asked for by the one before: without this answer the list
                // would not call again for the single rows, nor without CDRF_NOTIFYSUBITEMDRAW for
                // the columns.
                return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT:
                if (const int row = static_cast<int>(draw->nmcd.dwItemSpec); numberAt(row) < 0) {
                    // A group's title, across the whole row (no column cuts it short).
                    RECT place{};
                    ListView_GetItemRect(list_, row, &place, LVIR_BOUNDS);
                    HDC dc = draw->nmcd.hdc;
                    HBRUSH fill = CreateSolidBrush(RGB(0xE4, 0xEC, 0xF7));
                    FillRect(dc, &place, fill);
                    DeleteObject(fill);
                    HGDIOBJ old = SelectObject(dc, boldFont_);
                    SetTextColor(dc, RGB(0x1F, 0x3A, 0x68));
                    SetBkMode(dc, TRANSPARENT);
                    place.left += s(kMargin);
                    const std::wstring title = cellText(row, 1);
                    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &place,
                              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
                    SelectObject(dc, old);
                    // Keeps the list from drawing its own cells over the title.
                    return CDRF_SKIPDEFAULT;
                }
                return CDRF_NOTIFYSUBITEMDRAW;
            case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
                // The marks in the colour of their kind, «(пустая строка)» greyed: the core's colours.
                draw->clrText = GetSysColor(COLOR_WINDOWTEXT);
                if (const int n = numberAt(static_cast<int>(draw->nmcd.dwItemSpec)); n > 0) {
                    const WordsRow& row = words_.row(n);
                    if (draw->iSubItem == 2) draw->clrText = colorOf(markColour(row.mark));
                    if (draw->iSubItem == 1 && row.empty) draw->clrText = colorOf(kEmptyRowColour);
                }
                return CDRF_NEWFONT;
            }
            }
            return CDRF_DODEFAULT;
        }
        }
        return 0;
    }

    void close() {
        // mayClose can refuse, and the window then stays as it is. Otherwise WM_DESTROY follows
        // and ends run().
        if (words_.mayClose()) DestroyWindow(hwnd_);
    }

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = ownerOf<Impl>(hwnd, message, lParam);
        // Until makeControls has made the list there is nothing to lay out or answer with, so
        // messages sent during creation and the first sizing take the default way; load() calls
        // layout itself afterwards.
        if (!self || !self->list_) return DefWindowProcW(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_SIZE:
            self->layout();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // Never more than the work area, whatever the scale.
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
            // At 144 dpi 640 by 420 becomes 960 by 630; without the cap, a small screen at a large
            // scale could get a window that cannot be made to fit.
            limits->ptMinTrackSize = {
                std::min<LONG>(self->s(640), monitor.rcWork.right - monitor.rcWork.left),
                std::min<LONG>(self->s(420), monitor.rcWork.bottom - monitor.rcWork.top)};
            return 0;
        }
        case WM_DPICHANGED: {
            // First of all, because s(), the fonts and the thumbnail size are worked out from it.
            self->dpi_ = HIWORD(wParam);
            self->dropFonts();
            self->font_ = makeUiFont(self->dpi_, false);
            self->boldFont_ = makeUiFont(self->dpi_, true);
            self->applyFonts();
            // After this the thumbnails are empty at their new size, and showAll has the rows
            // drawn again to fill them.
            self->makeImages();
            self->showAll();
            const auto* suggested = reinterpret_cast<RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // SetWindowPos brings a WM_SIZE only when the size really changes, so the layout is
            // done here in any case: the fonts and gaps have changed even if the window has not.
            self->layout();
            return 0;
        }
        case WM_ACTIVATE: // the list keeps the keyboard when the window comes back
            if (LOWORD(wParam) != WA_INACTIVE)
                SetFocus(self->page_ == 0 ? self->list_ : self->children_.view());
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == CmdSayWords) {
                const auto chosen = SendMessageW(self->sayWords_, CB_GETCURSEL, 0, 0);
                // Opening or closing the choice also sends WM_COMMAND, so the code is checked. The
                // bounds keep CB_ERR, which is -1, and anything past the three choices out of the
                // cast.
                if (HIWORD(wParam) == CBN_SELCHANGE && chosen >= 0 && chosen <= 2)
                    self->words_.setSayWords(static_cast<SayWords>(chosen));
                return 0;
            }
            if (LOWORD(wParam) == CmdWordsReturn) {
                // An automatic check box turns itself before it sends the click, so the state read
                // here is already the new one.
                if (HIWORD(wParam) == BN_CLICKED)
                    self->words_.setWordsReturn(SendMessageW(self->wordsReturn_, BM_GETCHECK, 0, 0) ==
                                                BST_CHECKED);
                return 0;
            }
            self->command(LOWORD(wParam));
            return 0;
        case WM_NOTIFY:
            return self->notify(reinterpret_cast<NMHDR*>(lParam));
        case WM_APP: // the window is up: what the grown-up must know, in one box
            self->words_.tellProblemsAtOpening(wParam != 0);
            return 0;
        case WM_CLOSE:
            // Not passed on to DefWindowProcW, which would destroy the window without asking
            // mayClose.
            self->close();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HINSTANCE instance_;
    std::wstring face_;
    // Members are constructed in the order written here: trace_, speech_ and microphone_ come
    // before words_ and children_, which are given them, and are destroyed after them. Keep that
    // order when adding members.
    Trace trace_;
    Files& files_;
    WindowSpeech speech_;
    Microphone microphone_;
    WordsPage words_;
    ChildrenPage children_;
    // The number of the tab shown: 0 for the words, 1 for the children; showPage is where it
    // changes.
    int page_ = 0;
    HWND tabs_ = nullptr;
    HWND hwnd_ = nullptr, list_ = nullptr, hint_ = nullptr, status_ = nullptr, folder_ = nullptr,
         tips_ = nullptr;
    HWND sayWordsLabel_ = nullptr, sayWords_ = nullptr, wordsReturn_ = nullptr, voiceLabel_ = nullptr;
    std::vector<HWND> buttons_;
    StartFolders startFolders_;
    HFONT font_ = nullptr, boldFont_ = nullptr;
    HIMAGELIST images_ = nullptr;
    // Made says that the picture has been looked up since the last change, has says that there was
    // one; both are indexed by the word's number.
    std::vector<bool> thumbnailMade_, hasThumbnail_;
    int thumbnails_ = 0;
    std::array<HACCEL, 2> shortcuts_{}; // the words page's keys, the children page's
    UINT dpi_ = 96;
    HDC measureDc_ = nullptr;
    // Keyed by the size in pixels and whether the font is bold; the fonts are owned here and
    // deleted in the destructor.
    std::map<std::pair<int, bool>, HFONT> measureFonts_;
};

WordsWindow::WordsWindow(HINSTANCE instance, Files& files) : d_(std::make_unique<Impl>(instance, files)) {}
// Defined here, where Impl is complete: unique_ptr cannot delete a type it knows only by name.
WordsWindow::~WordsWindow() = default;
bool WordsWindow::load() {
    return d_->load();
}
void WordsWindow::show() {
    d_->show();
}
void WordsWindow::tellProblemsAtOpening(bool gameRunning) {
    d_->tellProblemsAtOpening(gameRunning);
}
int WordsWindow::run() {
    return d_->run();
}

} // namespace vext::win32
