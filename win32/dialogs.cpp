/*
 * Puts up the game's message boxes, its own small dialogs, the open-file dialog and tooltips
 * through Win32. The message boxes all pass through box(), which leaves the labels in labelsNow
 * and sets a thread hook; relabel() then renames the buttons as the box is activated and removes
 * the hook. A dialog of the game's own goes from runDialog() to dialogProc(), which calls the
 * Dialog's callbacks: build, then shown, then handle and accept as messages come. chooseFile()
 * reads its start folder from StartFolders and writes the chosen one back. The hook and its labels
 * are plain variables without a lock, so message boxes belong on one thread.
 */
#include "dialogs.h"

#include "system_function.h"
#include "text.h"

#include <commctrl.h>
#include <commdlg.h>
// The known folders' ids defined here, rather than by linking the whole uuid library for three.
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace vext::win32 {

namespace {

// The stock box labels its buttons in the system's language (Yes/No on an English Windows). A hook
// on this thread renames them as the box is activated, before it is first painted.
HHOOK hook = nullptr;
AnswerLabels labelsNow; // the next box's

// A label longer than the stock button («Не сохранять») widens the box's buttons alike, and the box
// with them, so that no label is cut short.
void widenButtons(HWND box) {
    // Collected in the order the buttons stand from left to right, which the placing below relies
    // on. Ids the box does not have are skipped, so the list holds just its real buttons.
    std::vector<HWND> buttons;
    for (const int id : {IDYES, IDNO, IDOK, IDCANCEL})
        if (HWND button = GetDlgItem(box, id)) buttons.push_back(button);
    if (buttons.empty()) return;
    HDC dc = GetDC(box);
    // A fresh DC carries the system's default font, so the buttons' own font is selected to
    // measure the labels at the size they are drawn. The old one goes back before the DC is
    // released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(buttons[0], WM_GETFONT, 0, 0)));
    RECT first{};
    GetWindowRect(buttons[0], &first);
    const int width = first.right - first.left, height = first.bottom - first.top;
    int wanted = width;
    for (HWND button : buttons) {
        wchar_t text[64]{};
        const int length = GetWindowTextW(button, text, 64);
        SIZE size{};
        GetTextExtentPoint32W(dc, text, length, &size);
        wanted = std::max(wanted, static_cast<int>(size.cx) + height); // a margin of half a height each side
    }
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    if (wanted == width) return;
    // Each button grows by the same amount. With stock buttons 75 wide and 23 high, a label of 90
    // wants 113; three buttons then widen the box by 3 × 38 = 114.
    const int grow = (wanted - width) * static_cast<int>(buttons.size());
    RECT frame{};
    GetWindowRect(box, &frame);
    SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left + grow, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int gap = height / 4;
    // The stock gap is read before any button moves, so the row keeps its spacing. A lone button
    // has no neighbour to measure from, and its gap is never used to place another.
    if (buttons.size() > 1) {
        RECT second{};
        GetWindowRect(buttons[1], &second);
        gap = static_cast<int>(second.left - first.right);
    }
    // SetWindowPos takes a child's place in its parent's client coordinates, while GetWindowRect
    // gave screen ones. The box was resized without moving, so the first button's corner still
    // holds.
    POINT at{first.left, first.top};
    ScreenToClient(box, &at);
    for (HWND button : buttons) {
        SetWindowPos(button, nullptr, at.x, at.y, wanted, height, SWP_NOZORDER | SWP_NOACTIVATE);
        at.x += wanted + gap;
    }
}

// Runs for the hook events of the thread and acts on the first activation alone. The hook is
// removed there, so that windows activated later keep their own texts.
LRESULT CALLBACK relabel(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDYES, labelsNow.yes.c_str());
        SetDlgItemTextW(box, IDNO, labelsNow.no.c_str());
        // IDOK stands for the yes in a box without a «no» label, as askYesNoCancel() builds it:
        // «Заменить» goes on the button here. With a «no» label present it gets the common word
        // instead.
        SetDlgItemTextW(box, IDOK, (labelsNow.no.empty() ? labelsNow.yes : widen(box_words::kOk)).c_str());
        SetDlgItemTextW(box, IDCANCEL, labelsNow.cancel.c_str());
        widenButtons(box);
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Labels are stored before the hook is set, because relabel() reads them while MessageBoxW is
// still running. The result is MessageBoxW's own id, or 0 when the box could not be shown.
int box(HWND owner, const std::wstring& caption, const std::wstring& text, UINT type,
        const AnswerLabels& labels = {}) {
    labelsNow = labels;
    if (!hook) hook = SetWindowsHookExW(WH_CBT, relabel, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), type | MB_SETFOREGROUND);
    // Still set only if no window was activated, for example when the box failed to open. Left in
    // place, it would rename controls in the next window the thread activates.
    if (hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    return answer;
}

constexpr int kEditId = 200;

// The Dialog's address travels in WM_INITDIALOG's lParam and is kept in DWLP_USER. Messages that
// come before it find a null pointer and skip handle. A handle callback must return false for
// WM_DESTROY, since the font is deleted there.
INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* contents = reinterpret_cast<Dialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (contents && contents->handle && message != WM_INITDIALOG &&
        contents->handle(dialog, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG: {
        contents = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, contents->title.c_str());
        const UINT dpi = dpiOf(GetParent(dialog));
        contents->font = makeUiFont(dpi, false);
        // build() sets the dialog's size, so it has to run before the rectangles are read for
        // centring.
        contents->build(dialog, dpi, contents->font);
        // Centred on the owner.
        RECT owner{}, mine{};
        GetWindowRect(GetParent(dialog), &owner);
        GetWindowRect(dialog, &mine);
        const int w = mine.right - mine.left, h = mine.bottom - mine.top;
        // Owner from 100 to 900 and a dialog 460 wide: (100 + 900 - 460) / 2 = 270. A negative
        // result becomes 0, so the title bar is not placed above or left of the screen's origin.
        SetWindowPos(dialog, nullptr, std::max(0L, (owner.left + owner.right - w) / 2),
                     std::max(0L, (owner.top + owner.bottom - h) / 2), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (contents->shown) contents->shown(dialog);
        return FALSE; // build() set the focus
    }
    case WM_COMMAND:
        // Without an accept callback «ОК» closes the dialog at once. With one, a false answer
        // leaves it open and the controls as they are.
        if (LOWORD(wParam) == IDOK && (!contents->accept || contents->accept(dialog)))
            EndDialog(dialog, IDOK);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_DESTROY:
        if (contents && contents->font) DeleteObject(contents->font);
        return FALSE;
    }
    return FALSE;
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

void showWarningBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    box(owner, caption, message, MB_OK | MB_ICONWARNING);
}

int askYesNoCancel(HWND owner, const std::wstring& caption, const std::wstring& question,
                   const AnswerLabels& labels) {
    // In the two-button form whatever is not IDOK becomes IDCANCEL, including the 0 of a box that
    // failed to open. In the three-button form box()'s result is passed on unchanged.
    if (labels.no.empty()) // two answers: «OK» relabelled as the yes
        return box(owner, caption, question, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON1, labels) == IDOK
                   ? IDYES
                   : IDCANCEL;
    return box(owner, caption, question, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1, labels);
}

bool askOneOfTwo(HWND owner, const std::wstring& caption, const std::wstring& question,
                 const AnswerLabels& labels) {
    return box(owner, caption, question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, labels) == IDYES;
}

// GetDpiForWindow is Windows 10's; on Windows 7 and 8 the system dpi serves every window.
UINT dpiOf(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up by name once and kept, so the program still starts on a Windows whose user32 lacks
    // the function.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // A null window, or a dpi of 0 from the call, falls through to the screen's value; 96 is the
    // last resort. makeUiFont() uses the null case to ask for the system dpi.
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window)) return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// The metrics come at the system dpi.
HFONT makeUiFont(UINT dpi, bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // A height of -12 at a system dpi of 96 becomes -18 for 144. The sign is kept: a negative
    // height means character height, not cell height. The caller owns the font returned.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(dpiOf(nullptr)));
    if (bold) font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

// Width and height are scaled apart, so a picture that is not square is stretched into the square.
// The caller owns the bitmap, which is null when the section cannot be made.
HBITMAP makeBitmap(const vext::Pixels& picture, int side) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    // A negative height puts the top row first in memory, so y counts down the picture as it does
    // in the source. Rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return bitmap;
    auto* out = static_cast<std::uint8_t*>(bits);
    const bool empty = picture.width <= 0 || picture.height <= 0;
    for (int y = 0; y < side; ++y) {
        const int y0 = empty ? 0 : y * picture.height / side;
        const int y1 = empty ? 0 : std::max(y0 + 1, (y + 1) * picture.height / side);
        for (int x = 0; x < side; ++x) {
            std::uint8_t* pixel = out + 4 * (static_cast<std::size_t>(y) * side + x);
            if (empty) { // no picture: a pale square with a thin frame
                const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
                pixel[0] = pixel[1] = pixel[2] = edge ? 0xC8 : 0xF4;
                pixel[3] = 0xFF;
                continue;
            }
            const int x0 = x * picture.width / side;
            // From 100 columns to 40, x = 1 averages columns 2 to 4. When enlarging, 10 columns to
            // 40, x = 5 gives 1 for both ends, and the max makes it column 1 alone; count is
            // therefore never 0.
            const int x1 = std::max(x0 + 1, (x + 1) * picture.width / side);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* in =
                        picture.rgba.data() + 4 * (static_cast<std::size_t>(sy) * picture.width + sx);
                    for (int c = 0; c < 3; ++c) sum[c] += in[c];
                }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // The source is in red, green, blue order and the DIB wants blue first, so the sums
            // are written in reverse. The source's alpha is not read.
            pixel[0] = static_cast<std::uint8_t>(sum[2] / count);
            pixel[1] = static_cast<std::uint8_t>(sum[1] / count);
            pixel[2] = static_cast<std::uint8_t>(sum[0] / count);
            pixel[3] = 0xFF; // opaque: a 32-bit image list draws alpha
        }
    }
    return bitmap;
}

bool runDialog(HWND owner, Dialog& contents) {
    // The three zero words after the header mean no menu, the standard dialog class and an empty
    // title. Windows wants the template aligned to 4 bytes. Its size stays zero until build() sets
    // one.
    struct alignas(4) Template {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } blank{};
    blank.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The call returns only when the dialog is closed, so passing the address of the caller's
    // contents is enough. A failure to open gives a value other than IDOK and so counts as
    // cancelled.
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &blank.header, owner, dialogProc,
                                   reinterpret_cast<LPARAM>(&contents)) == IDOK;
}

std::wstring windowText(HWND window) {
    // Room for the closing NUL is added first; the second resize keeps just the characters copied,
    // since the reported length may exceed the real one.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::optional<std::wstring> askText(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                    const std::wstring& initial, bool numberOnly) {
    std::wstring answer;
    Dialog contents;
    contents.title = title;
    contents.build = [&](HWND dialog, UINT dpi, HFONT font) {
        const Placer p{dialog, dpi, font};
        p.add(L"STATIC", prompt, SS_LEFT, -1, 12, 12, 436, 52);
        HWND edit =
            p.add(L"EDIT", initial, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | (numberOnly ? ES_NUMBER : 0),
                  kEditId, 12, 70, 436, 26, WS_EX_CLIENTEDGE);
        p.finish(widen(box_words::kDone).c_str(), 460, 150);
        // Selects the whole initial text, so that typing replaces it.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
    };
    contents.accept = [&](HWND dialog) {
        // Read while the dialog still exists; the edit control is gone once runDialog() returns.
        // An empty line is accepted too, and differs from nullopt, which means cancelled.
        answer = windowText(GetDlgItem(dialog, kEditId));
        return true;
    };
    if (!runDialog(owner, contents)) return std::nullopt;
    return answer;
}

namespace {

// A folder of the user's as Windows has it for this user, or empty when it has none.
std::wstring knownFolder(const KNOWNFOLDERID& id) {
    // Both functions are needed before the first call, because the path comes back in memory that
    // CoTaskMemFree must release.
    static auto* const knownFolderPath =
        systemFunction<decltype(SHGetKnownFolderPath)>(L"shell32.dll", "SHGetKnownFolderPath");
    static auto* const taskMemFree = systemFunction<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    if (!knownFolderPath || !taskMemFree) return {};
    PWSTR found = nullptr;
    std::wstring folder;
    if (SUCCEEDED(knownFolderPath(id, 0, nullptr, &found)) && found) folder = found;
    taskMemFree(found); // owed even when the call failed
    return folder;
}

} // namespace

// A folder remembered by took() comes first, then the kind's own. Home, or a folder Windows cannot
// name, falls back to the user's profile, and the result is empty if that fails as well.
std::wstring StartFolders::of(FileKind kind) const {
    if (const auto last = last_.find(kind); last != last_.end()) return last->second;
    std::wstring folder;
    switch (userFolderOf(kind)) {
    case UserFolder::Pictures:
        folder = knownFolder(FOLDERID_Pictures);
        break;
    case UserFolder::Documents:
        folder = knownFolder(FOLDERID_Documents);
        break;
    case UserFolder::Home:
        break;
    }
    return folder.empty() ? knownFolder(FOLDERID_Profile) : folder;
}

void StartFolders::took(FileKind kind, const std::wstring& path) {
    // Either kind of slash ends the folder: «C:\pics\a.png» leaves «C:\pics\». A path without one,
    // the empty one included, changes nothing.
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) last_[kind] = path.substr(0, slash + 1); // «C:\» keeps its backslash
}

namespace {

// The standard dialog's filter: «Картинки (*.png;*.jpg;…)», its patterns, «Все файлы», «*.*», each
// ended by a NUL, and a NUL after the last.
std::wstring filterText(const FileFilter& filter) {
    std::wstring patterns;
    for (std::string_view ending : filter.endings)
        patterns += (patterns.empty() ? L"*." : L";*.") + widen(ending);
    std::wstring text = widen(filter.name) + L" (" + patterns + L")";
    text.push_back(L'\0');
    text += patterns;
    text.push_back(L'\0');
    text += widen(filter.all);
    text.push_back(L'\0');
    text += L"*.*";
    text.push_back(L'\0');
    // The last NUL of the list is the one c_str() supplies after this text.
    return text;
}

} // namespace

std::wstring chooseFile(HWND owner, const std::wstring& title, const FileFilter& filter, FileKind kind,
                        StartFolders& folders) {
    // The dialog structure holds bare pointers, so the filter and the folder live in locals until
    // the call is over.
    const std::wstring filterNames = filterText(filter);
    const std::wstring startFolder = folders.of(kind);
    // Zero-filled, because the dialog reads this buffer as the file name to start with; it starts
    // with none.
    std::wstring path(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filterNames.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    static auto* const openFileName =
        systemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    // A missing library, a cancel and a failure all return empty before took(), so the remembered
    // folder stays.
    if (!openFileName || !openFileName(&dialog)) return {};
    // Cuts the buffer at the first NUL; otherwise the path would keep its full 32768 characters.
    path.resize(wcslen(path.c_str()));
    folders.took(kind, path);
    return path;
}

// ---- Tooltips ------------------------------------------------------------------------------

HWND makeTooltips(HWND owner, UINT dpi) {
    HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
    // Setting a width is what turns wrapping on: 360 at 96 dpi, 540 at 144.
    SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, MulDiv(360, static_cast<int>(dpi), 96)); // long tips wrap
    return tips;
}

void addTooltip(HWND tips, HWND owner, HWND control, const std::string& text) {
    std::wstring words = widen(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is named by the control's handle, and the tooltip window subclasses that control to
    // see the mouse itself, so the owner has no messages to relay.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = words.data();
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace vext::win32
