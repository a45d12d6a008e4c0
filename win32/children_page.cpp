/*
 * Shows the children as a list with pictures beside a column of buttons, and carries events and
 * answers between those windows and ChildrenPresenter. A click, double click or shortcut ends in
 * command(), which runs the presenter's action; the presenter answers through the ChildrenPageView
 * calls, which open boxes or change the rows, count line, selection and buttons. What it last
 * showed is kept in members, so load() can run before create() has made any window, and create()
 * ends by drawing it. place() then gives the windows their real sizes.
 */
#include "children_page.h"

#include "children_presenter.h"
#include "dialogs.h"
#include "text.h"
#include "window_class.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vext::win32 {

namespace {

const std::wstring kTitle = widen(children_page::kTitle); // the title of the page's boxes
constexpr int kListId = 201;
constexpr int kThumbnail = children_page::kThumbnail;
const wchar_t* const kChildrenPageClass = L"VextChildrenPage";

// Buttons and commands are matched by position alone. This catches a button added without its
// command, but not two entries in a different order.
static_assert(ChildrenPage::CmdPutNames - ChildrenPage::CmdAdd + 1 == kChildrenButtons.size());

// Button 0 sends 140, button 2 sends 142; command() does the reverse.
WORD commandOf(std::size_t button) {
    return static_cast<WORD>(ChildrenPage::CmdAdd + button);
}

// One of the pictures offered, drawn from the page's images (image n is picture n); 0 when cancelled.
int askChildPicture(HWND owner, const std::wstring& title, const std::wstring& prompt,
                    const std::vector<int>& offered, int current, HIMAGELIST images) {
    // Filled by accept and read after the dialog ends. Both lambdas capture by reference, so they
    // may be used only while this function runs.
    int chosen = 0;
    Dialog contents;
    contents.title = title;
    contents.build = [&](HWND dialog, UINT dpi, HFONT font) {
        const Placer p{dialog, dpi, font};
        p.add(L"STATIC", prompt, SS_LEFT | SS_NOPREFIX, -1, 12, 12, 616, 24);
        HWND pictures =
            p.add(WC_LISTVIEWW, L"", WS_TABSTOP | WS_BORDER | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                  kListId, 12, 40, 616, 380);
        // An icon view draws from the normal list; the page's own report view takes the same
        // images as its small list.
        ListView_SetImageList(pictures, images, LVSIL_NORMAL);
        ListView_SetIconSpacing(pictures, p.s(kThumbnail + 16), p.s(kThumbnail + 16));
        for (const int n : offered) {
            LVITEMW item{};
            item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
            item.iItem = ListView_GetItemCount(pictures);
            // The picture number is also stored as lParam, because the row differs from it: with
            // pictures 3 and 7 offered, row 1 is picture 7.
            item.iImage = n;
            item.lParam = n;
            // When current is not among those offered, nothing starts out selected.
            if (n == current) item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            ListView_InsertItem(pictures, &item);
        }
        p.finish(widen(children_page::kTakePicture).c_str(), 640, 40 + 380 + 12 + 42);
        SetFocus(pictures);
    };
    contents.accept = [&](HWND dialog) {
        HWND pictures = GetDlgItem(dialog, kListId);
        const int at = ListView_GetNextItem(pictures, -1, LVNI_SELECTED);
        // Without a selection there is no picture to return, so the answer is refused.
        if (at < 0) return false;
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = at;
        ListView_GetItem(pictures, &item);
        chosen = static_cast<int>(item.lParam);
        return true;
    };
    return runDialog(owner, contents) ? chosen : 0;
}

} // namespace

// A key with a letter becomes Ctrl plus that letter, a key without one becomes plain Delete.
// FVIRTKEY makes the letter a virtual-key code, so it has to be a capital.
std::vector<ACCEL> ChildrenPage::shortcuts() {
    std::vector<ACCEL> keys;
    for (std::size_t i = 0; i < kChildrenButtons.size(); ++i) {
        const ChildrenKey& key = kChildrenButtons[i].key;
        keys.push_back(key.letter ? ACCEL{FVIRTKEY | FCONTROL, static_cast<WORD>(key.letter), commandOf(i)}
                                  : ACCEL{FVIRTKEY, VK_DELETE, commandOf(i)});
    }
    return keys;
}

// The window side of the page. The presenter holds a reference to this object and the page window
// is created with a pointer to it, so it must stay at one address; hence no copying.
struct ChildrenPage::Impl final : private ChildrenPageView {
  public:
    // presenter_ is declared ahead of rows_, selected_ and enabled_, so its constructor may keep
    // the reference to the page but must not call it yet.
    Impl(HINSTANCE instance, Files& files, Trace& trace)
        : instance_(instance), trace_(trace), presenter_(files, *this) {
        // Every button counts as usable until the presenter calls enable().
        enabled_.fill(true);
    }
    ~Impl() override {
        if (images_) ImageList_Destroy(images_);
        if (nameFont_) DeleteObject(nameFont_);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Read before the page is made: what the presenter shows is kept and drawn by create().
    std::string load() { return presenter_.load(); }

    // Creates the windows at a token size of 10 by 10, which place() corrects. Fonts, images and
    // draw() come last because they need the list, the buttons and the labels to exist.
    void create(HWND owner, UINT dpi, HFONT font) {
        dpi_ = dpi;
        registerWindowClass(instance_, {kChildrenPageClass, pageProc, GetSysColorBrush(COLOR_BTNFACE)});
        // WS_EX_CONTROLPARENT lets Tab reach the controls inside the page. The last argument hands
        // this object to pageProc.
        page_ = CreateWindowExW(WS_EX_CONTROLPARENT, kChildrenPageClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0,
                                0, 10, 10, owner, nullptr, instance_, this);
        view_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                    LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                                0, 0, 10, 10, page_, nullptr, instance_, nullptr);
        ListView_SetExtendedListViewStyle(view_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        // A report view shows no rows without a column, even with its header hidden. The width is
        // provisional; place() sets it to suit the list.
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = s(400);
        ListView_InsertColumn(view_, 0, &column);
        tips_ = makeTooltips(page_, dpi_);
        for (std::size_t i = 0; i < kChildrenButtons.size(); ++i) {
            // For a child window the menu argument is its id, which comes back in the low word of
            // WM_COMMAND.
            HWND button = CreateWindowExW(0, L"BUTTON", widen(kChildrenButtons[i].label).c_str(),
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10,
                                          page_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandOf(i))),
                                          instance_, nullptr);
            buttons_.push_back(button);
            addTooltip(tips_, page_, button, tooltip(kChildrenButtons[i]));
        }
        count_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 10,
                                 10, page_, nullptr, instance_, nullptr);
        hint_ = CreateWindowExW(0, L"STATIC", widen(children_page::kHint).c_str(),
                                WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 10, 10, page_, nullptr,
                                instance_, nullptr);
        setFont(font);
        makeImages();
        draw();
    }
    // The names a size larger than the rest: they are what the grown-up reads.
    void setFont(HFONT font) {
        for (HWND w : buttons_) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (HWND w : {count_, hint_, tips_})
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        LOGFONTW look{};
        GetObjectW(font, sizeof look, &look);
        // Works for the usual negative height as well: -15 becomes -21, still a character height.
        look.lfHeight = look.lfHeight * 7 / 5;
        if (nameFont_) DeleteObject(nameFont_);
        nameFont_ = CreateFontIndirectW(&look);
        SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_), TRUE);
    }
    HWND handle() const { return page_; }
    HWND view() const { return view_; }

    // Lays out the list on the left and the buttons on the right. At 96 dpi, 800 by 600 gives a
    // list 526 wide and 556 high, the count line at y = 570 and buttons from x = 542 to 792, which
    // leaves the margin of 8. The lower limits keep the list usable in a small window, where the
    // buttons may then run past the edge.
    void place(int x, int y, int w, int h) {
        MoveWindow(page_, x, y, w, h, TRUE);
        const int m = s(8), bw = s(250), bh = s(30);
        const int listWidth = std::max(s(200), w - 3 * m - bw);
        MoveWindow(view_, m, m, listWidth, std::max(s(100), h - 2 * m - s(28)), TRUE);
        MoveWindow(count_, m, h - m - s(22), listWidth, s(22), TRUE);
        // Leaves room for the vertical scroll bar, so that its appearance does not bring a
        // horizontal one.
        ListView_SetColumnWidth(view_, 0, listWidth - GetSystemMetrics(SM_CXVSCROLL) - s(8));
        int by = m;
        for (HWND b : buttons_) {
            MoveWindow(b, m + listWidth + m, by, bw, bh, TRUE);
            by += bh + s(6);
        }
        // by now stands below the last button; the hint gets the height left over, never a
        // negative one.
        MoveWindow(hint_, m + listWidth + m, by + s(12), bw, std::max(0, h - by - s(20)), TRUE);
    }

    // A command of the page, from its buttons or the window's shortcuts.
    void command(WORD id) {
        // An id below CmdAdd wraps to a huge index, and the next line turns it away together with
        // ids past the last button.
        const std::size_t button = static_cast<std::size_t>(id - CmdAdd);
        if (id < CmdAdd || button >= kChildrenButtons.size()) return;
        // Shortcuts and the double click do not pass through the button, so a disabled one has to
        // be checked for here.
        if (enabled_[button]) presenter_.run(kChildrenButtons[button].action, selected());
        // Gives the focus back to the list after a button click or a dialog, also when the action
        // was disabled.
        SetFocus(view_);
    }

  private:
    // Sizes are written for 96 dpi: at 144 dpi s(250) is 375.
    int s(int v) const { return MulDiv(v, static_cast<int>(dpi_), 96); }

    // Image n is picture n (image 0 a blank), each made once.
    void makeImages() {
        if (images_) ImageList_Destroy(images_);
        const int side = s(kThumbnail);
        // One place more than there are pictures, for the blank at 0. The loop must add an image
        // for every n in order, or all later numbers would shift.
        images_ = ImageList_Create(side, side, ILC_COLOR32, kChildPictures + 1, 0);
        for (int n = 0; n <= kChildPictures; ++n) {
            HBITMAP bitmap = makeBitmap(n == 0 ? Pixels{} : presenter_.picture(n), side);
            ImageList_Add(images_, bitmap, nullptr);
            // ImageList_Add copies the bitmap, so it can go at once.
            DeleteObject(bitmap);
        }
        ListView_SetImageList(view_, images_, LVSIL_SMALL);
    }

    // The rows, the count line, the buttons and the selection as last shown, once the page is made.
    void draw() {
        // Before create() there is nothing to draw on; the members keep the state until then.
        if (!view_) return;
        ListView_DeleteAllItems(view_);
        int row = 0;
        for (const ChildRow& child : rows_) {
            // A named string, since pszText wants a writable pointer. The list copies the text on
            // insertion.
            std::wstring name = widen(child.name);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = row++;
            item.pszText = name.data();
            item.iImage = child.picture;
            ListView_InsertItem(view_, &item);
        }
        SetWindowTextW(count_, widen(countLine_).c_str());
        for (std::size_t i = 0; i < buttons_.size(); ++i) EnableWindow(buttons_[i], enabled_[i]);
        drawSelection();
    }
    void drawSelection() {
        if (!view_) return;
        // Row -1 means all rows: the old selection is cleared first, so a name not found leaves
        // nothing selected.
        ListView_SetItemState(view_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].name == selected_) {
                const int row = static_cast<int>(i);
                ListView_SetItemState(view_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                ListView_EnsureVisible(view_, row, FALSE);
            }
    }

    // Asks the list, not selected_, because a click by the user changes only the list. Rows are
    // inserted in the order of rows_, so the index fits both. Empty when nothing is selected.
    std::string selected() const {
        const int row = ListView_GetNextItem(view_, -1, LVNI_SELECTED);
        return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].name
                                                                : std::string();
    }

    // ---- What the presenter asks of the page ----

    std::string chooseFile(const std::string& title, FileKind kind, const FileFilter& filter) override {
        // The qualified name is needed, as the member of the same name hides the free function.
        // startFolders_ is passed to every such dialog of this page.
        return narrow(vext::win32::chooseFile(page_, widen(title), filter, kind, startFolders_));
    }
    bool choose(const std::string& question, std::string_view change, std::string_view keep) override {
        return askOneOfTwo(page_, kTitle, widen(question),
                           {widen(change), widen(keep), widen(box_words::kCancel)});
    }
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
        const auto text = vext::win32::askText(page_, widen(title), widen(prompt), widen(initial));
        // Keeps a missing answer apart from an empty text.
        if (!text) return std::nullopt;
        return narrow(*text);
    }
    int choosePicture(const std::string& title, const std::string& prompt, const std::vector<int>& offered,
                      int current) override {
        return askChildPicture(page_, widen(title), widen(prompt), offered, current, images_);
    }
    // Each box is noted on one line (the end-to-end test reads what it says).
    void tell(const std::string& text, Tone tone) override {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        // Noted before the box opens, so the line is there while the box waits. A problem is noted
        // as "error-box" although a warning box is shown.
        trace_.note(tone == Tone::Problem ? "error-box" : "info-box", line);
        if (tone == Tone::Problem)
            showWarningBox(page_, kTitle, widen(text));
        else
            showInfoBox(page_, kTitle, widen(text));
    }
    void showChildren(const std::vector<ChildRow>& rows, const std::string& countLine) override {
        rows_ = rows;
        countLine_ = countLine;
        // Rebuilds all rows and selects selected_ again, not the row the user last clicked;
        // another row needs a selectChild() call.
        draw();
    }
    void selectChild(const std::string& name) override {
        selected_ = name;
        drawSelection();
    }
    void enable(ChildrenAction action, bool on) override {
        for (std::size_t i = 0; i < kChildrenButtons.size(); ++i)
            if (kChildrenButtons[i].action == action) {
                // Kept even when the button does not exist yet; draw() applies it once create()
                // has made the buttons.
                enabled_[i] = on;
                if (i < buttons_.size()) EnableWindow(buttons_[i], on);
            }
    }
    void noted(std::string_view event, const std::string& detail) override {
        // The copy adds the closing zero, which a string_view need not have.
        trace_.note(std::string(event).c_str(), detail);
    }

    // Messages that arrive before the window knows its Impl fall through to DefWindowProcW.
    static LRESULT CALLBACK pageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = ownerOf<Impl>(hwnd, message, lParam);
        if (self && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            self->command(LOWORD(wParam));
            return 0;
        }
        if (self && message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<NMHDR*>(lParam);
            // A double click on a row acts as the rename button, including its disabled state.
            if (header->hwndFrom == self->view_ && header->code == NM_DBLCLK) self->command(CmdRename);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HINSTANCE instance_;
    Trace& trace_;
    ChildrenPresenter presenter_;
    HWND page_ = nullptr, view_ = nullptr, count_ = nullptr, hint_ = nullptr, tips_ = nullptr;
    std::vector<HWND> buttons_;
    HIMAGELIST images_ = nullptr;
    HFONT nameFont_ = nullptr;
    StartFolders startFolders_;
    UINT dpi_ = 96;
    // What the presenter last showed.
    std::vector<ChildRow> rows_;
    // selected_ is the name the presenter last asked for, which may differ from the row now
    // selected.
    std::string countLine_, selected_;
    std::array<bool, kChildrenButtons.size()> enabled_{};
};

ChildrenPage::ChildrenPage(HINSTANCE instance, Files& files, Trace& trace)
    : d_(std::make_unique<Impl>(instance, files, trace)) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
ChildrenPage::~ChildrenPage() = default;
std::string ChildrenPage::load() {
    return d_->load();
}
void ChildrenPage::create(HWND owner, UINT dpi, HFONT font) {
    d_->create(owner, dpi, font);
}
void ChildrenPage::setFont(HFONT font) {
    d_->setFont(font);
}
HWND ChildrenPage::handle() const {
    return d_->handle();
}
HWND ChildrenPage::view() const {
    return d_->view();
}
void ChildrenPage::place(int x, int y, int w, int h) {
    d_->place(x, y, w, h);
}
void ChildrenPage::command(WORD id) {
    d_->command(id);
}

} // namespace vext::win32
