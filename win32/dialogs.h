#pragma once
// The game's message boxes, with Russian buttons on a Windows of any language; and the small
// dialogs of the grown-ups' window, built from standard controls without resources.
#include "box_words.h"
#include "game_picture.h"
#include "text.h"
#include "words_page.h"

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vext::win32 {

// «Вы действительно хотите выйти?»-style question: a warning with «Да» and «Нет»; true for «Да».
// Enter answers «Да» when yesByDefault, otherwise «Нет».
bool askYesNo(HWND owner, const std::wstring& caption, const std::wstring& question, bool yesByDefault);
// A notice with «ОК».
void showInfoBox(HWND owner, const std::wstring& caption, const std::wstring& message);
// An error with «ОК».
void showErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message);
void showWarningBox(HWND owner, const std::wstring& caption, const std::wstring& message);
// A question with «Да» (IDYES), «Нет» (IDNO) and «Отмена» (IDCANCEL), or the three labels given in
// their place (e.g. «Сохранить», «Не сохранять», «Отмена»). With no «no» label the box has two
// buttons (e.g. «Заменить» answering IDYES, and «Отмена»).
struct AnswerLabels {
    std::wstring yes = widen(box_words::kYes), no = widen(box_words::kNo), cancel = widen(box_words::kCancel);
};
int askYesNoCancel(HWND owner, const std::wstring& caption, const std::wstring& question,
                   const AnswerLabels& labels = {});
// A question with two answers under the labels yes and no given (cancel unused); true for the first.
// Enter answers the second: the answer that changes nothing.
bool askOneOfTwo(HWND owner, const std::wstring& caption, const std::wstring& question,
                 const AnswerLabels& labels);

// ---- Small dialogs of the grown-ups' window -------------------------------------------------

// The window's dpi (GetDpiForWindow where Windows has it, else the system's).
UINT dpiOf(HWND window);
// The system's message font at the given dpi.
HFONT makeUiFont(UINT dpi, bool bold);
// RGBA pixels as a top-down 32-bit DIB section of side × side, each pixel the average of the source
// pixels it covers (a thumbnail stays smooth, not jagged); empty pixels give a pale framed square.
HBITMAP makeBitmap(const vext::Pixels& picture, int side);

// A dialog without a resource: an empty in-memory template; build() makes its controls (in pixels
// scaled by dpi) and sizes it, accept() checks the answer on «ОК» (false keeps the dialog open).
struct Dialog {
    std::wstring title;
    std::function<void(HWND dialog, UINT dpi, HFONT font)> build;
    std::function<bool(HWND dialog)> accept;
    std::function<void(HWND dialog)> shown; // once placed
    // Every other message first (a timer's ticks, buttons of its own, IDCANCEL): true when handled.
    std::function<bool(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)> handle;
    HFONT font = nullptr;
};

// Shows the dialog over owner; true when answered with «ОК» (and accepted).
bool runDialog(HWND owner, Dialog& contents);

// A child control of a dialog at (x, y, w, h) design pixels.
struct Placer {
    HWND dialog;
    UINT dpi;
    HFONT font;
    int s(int v) const { return MulDiv(v, static_cast<int>(dpi), 96); }
    HWND add(const wchar_t* cls, const std::wstring& text, DWORD style, int id, int x, int y, int w, int h,
             DWORD exStyle = 0) const {
        HWND child =
            CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, s(x), s(y), s(w), s(h),
                            dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return child;
    }
    // «ОК»-style and «Отмена» buttons at the bottom right, and the dialog sized to hold the client
    // area w × h.
    void finish(const wchar_t* okLabel, int w, int h) const {
        add(L"BUTTON", okLabel, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, w - 12 - 110 - 8 - 110, h - 12 - 30, 110,
            30);
        add(L"BUTTON", widen(box_words::kCancel), WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, w - 12 - 110,
            h - 12 - 30, 110, 30);
        RECT r{0, 0, s(w), s(h)};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
        SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    }
};

std::wstring windowText(HWND window);
// One line of text; nullopt when cancelled.
std::optional<std::wstring> askText(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                    const std::wstring& initial, bool numberOnly = false);
// The folder each kind of open-file dialog of a window starts in: the user's own folder for the
// kind (the core's userFolderOf, as Windows knows it) until a file of that kind is taken, then the
// folder that file came from, for the rest of the window's life.
class StartFolders {
  public:
    std::wstring of(FileKind kind) const;
    // A chosen file, or empty when the dialog was cancelled (then nothing changes).
    void took(FileKind kind, const std::wstring& path);

  private:
    std::map<FileKind, std::wstring> last_;
};
// The standard open-file dialog, started in the kind's folder, which then becomes the chosen file's;
// the full path, or empty when cancelled. The working folder never moves.
// filter is offered first, all files second.
std::wstring chooseFile(HWND owner, const std::wstring& title, const FileFilter& filter, FileKind kind,
                        StartFolders& folders);

// ---- Tooltips ------------------------------------------------------------------------------

// A standard tooltip window for the controls of owner, its long tips wrapped at the window's dpi.
HWND makeTooltips(HWND owner, UINT dpi);
// A tip over a child control of owner, with the core's words (the tooltip window keeps its own copy).
void addTooltip(HWND tips, HWND owner, HWND control, const std::string& text);

} // namespace vext::win32
