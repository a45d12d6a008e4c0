#include "children_page.h"

#include "class_list.h"
#include "dialogs.h"
#include "home_players.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vext::win32 {

namespace {

const wchar_t* const kTitle = L"Быстрое чтение — дети"; // the title of the page's boxes
constexpr int kListId = 201;
constexpr int kChildThumbnail = 64; // a child knows their picture at this size
const wchar_t* const kChildrenPageClass = L"VextChildrenPage";

// One of the kChildPictures pictures that no other child has; nullopt when cancelled.
std::optional<int> askChildPicture(HWND owner, const ClassList& list, const std::string& name,
                                   HIMAGELIST images) {
    int chosen = 0;
    Dialog contents;
    contents.title = L"Быстрое чтение — картинка для «" + widen(name) + L"»";
    contents.build = [&](HWND dialog, UINT dpi, HFONT font) {
        const Placer p{dialog, dpi, font};
        p.add(L"STATIC", L"Выберите картинку. Картинок других детей здесь нет.", SS_LEFT, -1, 12, 12, 616,
              24);
        HWND pictures =
            p.add(WC_LISTVIEWW, L"", WS_TABSTOP | WS_BORDER | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                  kListId, 12, 40, 616, 380);
        ListView_SetImageList(pictures, images, LVSIL_NORMAL);
        ListView_SetIconSpacing(pictures, p.s(kChildThumbnail + 16), p.s(kChildThumbnail + 16));
        int own = 0;
        std::vector<bool> taken(kChildPictures + 1, false);
        for (const Child& child : list.children()) {
            if (child.name == name)
                own = child.picture;
            else
                taken[static_cast<std::size_t>(child.picture)] = true;
        }
        for (int n = 1; n <= kChildPictures; ++n) {
            if (taken[static_cast<std::size_t>(n)]) continue;
            LVITEMW item{};
            item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
            item.iItem = ListView_GetItemCount(pictures);
            item.iImage = n;
            item.lParam = n;
            if (n == own) item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            ListView_InsertItem(pictures, &item);
        }
        p.finish(L"Взять", 640, 40 + 380 + 12 + 42);
        SetFocus(pictures);
    };
    contents.accept = [&](HWND dialog) {
        HWND pictures = GetDlgItem(dialog, kListId);
        const int at = ListView_GetNextItem(pictures, -1, LVNI_SELECTED);
        if (at < 0) return false;
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = at;
        ListView_GetItem(pictures, &item);
        chosen = static_cast<int>(item.lParam);
        return true;
    };
    if (!runDialog(owner, contents) || chosen == 0) return std::nullopt;
    return chosen;
}

// The questions about the girl and the boy when a class is made, as standard boxes; each answer
// noted in the trace for the end-to-end test.
class HomePlayersBoxes final : public HomePlayersView {
  public:
    HomePlayersBoxes(HWND owner, Trace& trace) : owner_(owner), trace_(trace) {}
    bool chooseTakeIn(const std::string& question, std::string_view take, std::string_view keep) override {
        trace_.note("home-player-asked", "");
        return askOneOfTwo(owner_, kTitle, widen(question), {widen(take), widen(keep), L"Отмена"});
    }
    std::optional<std::string> askName(const std::string& title, const std::string& prompt,
                                       const std::string& typed) override {
        const auto name = askText(owner_, widen(title), widen(prompt), widen(typed));
        if (!name || name->empty()) return std::nullopt;
        return narrow(*name);
    }
    void tell(const std::string& message, bool problem) override {
        std::string line = message;
        std::replace(line.begin(), line.end(), '\n', ' ');
        trace_.note(problem ? "error-box" : "info-box", line);
        if (problem)
            showErrorBox(owner_, kTitle, widen(message));
        else
            showInfoBox(owner_, kTitle, widen(message));
    }

  private:
    HWND owner_;
    Trace& trace_;
};

} // namespace

struct ChildrenPage::Impl {
  public:
    Impl(HINSTANCE instance, Files& files, Trace& trace)
        : instance_(instance), files_(files), trace_(trace), list_(files) {}
    ~Impl() {
        if (images_) ImageList_Destroy(images_);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::string load() { return list_.load(); }

    void create(HWND owner, UINT dpi, HFONT font) {
        dpi_ = dpi;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = pageProc;
        wc.hInstance = instance_;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kChildrenPageClass;
        RegisterClassExW(&wc);
        page_ = CreateWindowExW(WS_EX_CONTROLPARENT, kChildrenPageClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0,
                                0, 10, 10, owner, nullptr, instance_, this);
        view_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                    LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                                0, 0, 10, 10, page_, nullptr, instance_, nullptr);
        ListView_SetExtendedListViewStyle(view_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = s(400);
        ListView_InsertColumn(view_, 0, &column);
        const std::pair<Command, const wchar_t*> buttons[] = {
            {CmdAdd, L"Добавить…  (Ctrl+N)"},
            {CmdRename, L"Переименовать…  (Ctrl+R)"},
            {CmdPicture, L"Другая картинка…  (Ctrl+K)"},
            {CmdRemove, L"Убрать из класса…  (Del)"},
            {CmdPutNames, L"Имена из файла…  (Ctrl+L)"},
        };
        for (const auto& [command, label] : buttons)
            buttons_.push_back(CreateWindowExW(
                0, L"BUTTON", label, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10, page_,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(command)), instance_, nullptr));
        count_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 10, 10, page_,
                                 nullptr, instance_, nullptr);
        hint_ = CreateWindowExW(
            0, L"STATIC",
            L"Когда в списке есть дети, игра показывает их вместо девочки и мальчика: "
            L"каждый выбирает свою картинку. Девочка и мальчик, которые уже играли, остаются после "
            L"детей, если их не взяли в класс.\n\nИзменения записываются сразу. Убранный "
            L"ребёнок переносится в папку класс\\прежние со всеми успехами.\n\nИмена остаются "
            L"на этом компьютере.",
            WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 10, 10, page_, nullptr, instance_, nullptr);
        setFont(font);
        makeImages();
        refresh();
    }
    void setFont(HFONT font) {
        for (HWND w : buttons_) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (HWND w : {view_, count_, hint_})
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    HWND handle() const { return page_; }
    HWND view() const { return view_; }

    void place(int x, int y, int w, int h) {
        MoveWindow(page_, x, y, w, h, TRUE);
        const int m = s(8), bw = s(250), bh = s(30);
        const int listWidth = std::max(s(200), w - 3 * m - bw);
        MoveWindow(view_, m, m, listWidth, std::max(s(100), h - 2 * m - s(28)), TRUE);
        MoveWindow(count_, m, h - m - s(22), listWidth, s(22), TRUE);
        ListView_SetColumnWidth(view_, 0, listWidth - GetSystemMetrics(SM_CXVSCROLL) - s(8));
        int by = m;
        for (HWND b : buttons_) {
            MoveWindow(b, m + listWidth + m, by, bw, bh, TRUE);
            by += bh + s(6);
        }
        MoveWindow(hint_, m + listWidth + m, by + s(12), bw, std::max(0, h - by - s(20)), TRUE);
    }

    // A command of the page, from its buttons or the window's shortcuts.
    void command(WORD id) {
        switch (id) {
        case CmdAdd:
            add();
            break;
        case CmdRename:
            if (const std::string name = selectedOrSay(); !name.empty()) rename(name);
            break;
        case CmdPicture:
            if (const std::string name = selectedOrSay(); !name.empty()) changePicture(name);
            break;
        case CmdRemove:
            if (const std::string name = selectedOrSay(); !name.empty()) remove(name);
            break;
        case CmdPutNames:
            putNames();
            break;
        }
        SetFocus(view_);
    }

  private:
    int s(int v) const { return MulDiv(v, static_cast<int>(dpi_), 96); }

    // Image n is picture n (image 0 a blank), each made once.
    void makeImages() {
        if (images_) ImageList_Destroy(images_);
        const int side = s(kChildThumbnail);
        images_ = ImageList_Create(side, side, ILC_COLOR32, kChildPictures + 1, 0);
        for (int n = 0; n <= kChildPictures; ++n) {
            HBITMAP bitmap = makeBitmap(n == 0 ? Pixels{} : list_.picture(n), side);
            ImageList_Add(images_, bitmap, nullptr);
            DeleteObject(bitmap);
        }
        ListView_SetImageList(view_, images_, LVSIL_SMALL);
    }

    void refresh() {
        const std::string keep = selected();
        ListView_DeleteAllItems(view_);
        int row = 0;
        for (const Child& child : list_.children()) {
            std::wstring name = widen(child.name);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = row++;
            item.pszText = name.data();
            item.iImage = child.picture;
            ListView_InsertItem(view_, &item);
        }
        const auto n = list_.children().size();
        SetWindowTextW(count_, (L"Детей в классе: " + std::to_wstring(n) + L" из " +
                                std::to_wstring(kMaxChildren) + L".")
                                   .c_str());
        select(keep.empty() && n > 0 ? list_.children().front().name : keep);
    }

    std::string selected() const {
        const int row = ListView_GetNextItem(view_, -1, LVNI_SELECTED);
        return row >= 0 && row < static_cast<int>(list_.children().size())
                   ? list_.children()[static_cast<std::size_t>(row)].name
                   : std::string();
    }
    void select(const std::string& name) {
        for (std::size_t i = 0; i < list_.children().size(); ++i)
            if (list_.children()[i].name == name) {
                const int row = static_cast<int>(i);
                ListView_SetItemState(view_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                ListView_EnsureVisible(view_, row, FALSE);
            }
    }
    std::string selectedOrSay() {
        std::string name = selected();
        if (name.empty()) showInfoBox(page_, kTitle, L"Сначала выберите ребёнка в списке.");
        return name;
    }

    // Shows what the core answered; true when done (then noted as event, before any box).
    bool tell(const Outcome& outcome, const char* event, const std::string& detail) {
        if (outcome.done()) trace_.note(event, detail);
        if (outcome.status == Outcome::Refused) {
            std::string line = outcome.message;
            std::replace(line.begin(), line.end(), '\n', ' ');
            trace_.note("error-box", line);
            showErrorBox(page_, kTitle, widen(outcome.message));
        } else if (!outcome.message.empty()) {
            showInfoBox(page_, kTitle, widen(outcome.message));
        }
        refresh();
        return outcome.done();
    }

    void add() {
        std::wstring typed;
        for (;;) { // asked again with the typed name when refused: a wrong letter costs no retyping
            const auto name = askText(
                page_, L"Быстрое чтение — новый ребёнок",
                L"Имя (до " + std::to_wstring(kChildNameLength) + L" букв), как его узнает ребёнок:", typed);
            if (!name || name->empty()) return;
            typed = *name;
            const std::string clean = cleanName(narrow(typed));
            const bool hadClass = list_.exists();
            if (tell(list_.add(clean), "child-added", clean)) {
                offerHomePlayers(hadClass);
                select(clean);
                return;
            }
        }
    }
    void rename(const std::string& name) {
        const auto typed = askText(page_, L"Быстрое чтение — другое имя",
                                   L"Новое имя для «" + widen(name) + L"»:", widen(name));
        if (!typed || typed->empty()) return;
        const std::string clean = cleanName(narrow(*typed));
        if (clean != name && tell(list_.rename(name, clean), "child-renamed", name + " " + clean))
            select(clean);
    }
    void changePicture(const std::string& name) {
        if (const auto picture = askChildPicture(page_, list_, name, images_))
            tell(list_.changePicture(name, *picture), "child-picture", name + " " + std::to_string(*picture));
        select(name);
    }
    void remove(const std::string& name) {
        if (!askYesNo(page_, kTitle,
                      L"Убрать «" + widen(name) +
                          L"» из класса? Успехи и история не удаляются: они переносятся в папку " +
                          widen(files_.path(kFormerChildrenFolder)) + L".",
                      false))
            return;
        tell(list_.remove(name), "child-removed", name);
    }
    void putNames() {
        const std::wstring path =
            chooseFile(page_, L"Быстрое чтение — имена из текстового файла",
                       L"Текстовые файлы (*.txt)\0*.txt\0Все файлы\0*.*\0", FileKind::Text, startFolders_);
        if (path.empty()) return;
        const bool hadClass = list_.exists();
        if (tell(list_.putNamesFrom(narrow(path)), "names-put", std::to_string(list_.children().size())))
            offerHomePlayers(hadClass);
    }
    // After children were put in: when that made the class, the girl and the boy who have played
    // here are offered for it (the core's script).
    void offerHomePlayers(bool hadClass) {
        HomePlayersBoxes boxes(page_, trace_);
        vext::offerHomePlayers(hadClass, list_, files_, boxes);
        refresh();
    }

    static LRESULT CALLBACK pageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            self->command(LOWORD(wParam));
            return 0;
        }
        if (self && message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom == self->view_ && header->code == NM_DBLCLK) self->command(CmdRename);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HINSTANCE instance_;
    Files& files_;
    Trace& trace_;
    ClassList list_;
    HWND page_ = nullptr, view_ = nullptr, count_ = nullptr, hint_ = nullptr;
    std::vector<HWND> buttons_;
    HIMAGELIST images_ = nullptr;
    StartFolders startFolders_;
    UINT dpi_ = 96;
};

ChildrenPage::ChildrenPage(HINSTANCE instance, Files& files, Trace& trace)
    : d_(std::make_unique<Impl>(instance, files, trace)) {}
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
