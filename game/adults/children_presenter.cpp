/*
 * Carries out what a grown-up does on the page of the class's children and shows the result
 * through the view. run hands the button's action, with the selected name where one matters, to
 * one method, which asks its questions through view_, changes list_, passes the outcome to report
 * and redraws with refresh. list_ holds the children themselves, while rows_ is only a copy of
 * what is on show, rebuilt by each refresh. load comes first, since it fills list_ and sets the
 * buttons for the first time.
 */
#include "children_presenter.h"

#include "home_players.h"
#include "players.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace vext {

namespace {

std::string countLine(std::size_t children) {
    return "Детей в классе: " + std::to_string(children) + " из " + std::to_string(kMaxChildren) + ".";
}

// A teacher's list: saved from a spreadsheet it is often a CSV, whose first column the class takes.
FileFilter namesFilter() {
    return {"Текстовые файлы", {"txt", "csv"}, "Все файлы"};
}

// The dialogue about the girl and the boy, drawn by the page's own window.
class HomePlayersOnPage final : public HomePlayersView {
  public:
    explicit HomePlayersOnPage(ChildrenPageView& view) : view_(view) {}
    bool chooseTakeIn(const std::string& question, std::string_view take, std::string_view keep) override {
        // Noted before the question is put, so the event is recorded whatever the answer.
        view_.noted("home-player-asked", {});
        return view_.choose(question, take, keep);
    }
    std::optional<std::string> askName(const std::string& title, const std::string& prompt,
                                       const std::string& typed) override {
        return view_.askText(title, prompt, typed);
    }
    void tell(const std::string& message, bool problem) override {
        view_.tell(message, problem ? Tone::Problem : Tone::Info);
    }

  private:
    // A reference only: the view must outlive this dialogue.
    ChildrenPageView& view_;
};

} // namespace

// The reference returned points into kChildrenButtons itself. An action missing from that table
// throws.
const ChildrenButton& childrenButton(ChildrenAction action) {
    for (const ChildrenButton& button : kChildrenButtons)
        if (button.action == action) return button;
    throw std::out_of_range("no such button");
}

std::string tooltip(const ChildrenButton& button) {
    return std::string(button.tip) + " (" + std::string(button.key.name) + ")";
}

ChildrenPresenter::ChildrenPresenter(Files& files, ChildrenPageView& view)
    : files_(files), list_(files), view_(view) {}

// Redraws even when the list reports a problem, so the page shows whatever list_ holds. The
// problem is not told here but returned to the caller.
std::string ChildrenPresenter::load() {
    std::string problem = list_.load();
    refresh({});
    return problem;
}

// name is the child to select afterwards. It must not refer to a string inside rows_, which is
// cleared before name is read.
void ChildrenPresenter::refresh(const std::string& name) {
    rows_.clear();
    for (const Child& child : list_.children()) rows_.push_back({child.name, child.picture});
    view_.showChildren(rows_, countLine(rows_.size()));
    const bool room = static_cast<int>(rows_.size()) < kMaxChildren;
    const bool someone = !rows_.empty();
    view_.enable(ChildrenAction::Add, room);
    view_.enable(ChildrenAction::PutNames, room);
    view_.enable(ChildrenAction::Rename, someone);
    view_.enable(ChildrenAction::Picture, someone);
    view_.enable(ChildrenAction::Remove, someone);
    const bool there =
        std::any_of(rows_.begin(), rows_.end(), [&](const ChildRow& r) { return r.name == name; });
    // A name no longer in the list, or an empty one, falls back to the first row, and an empty
    // class selects nothing.
    view_.selectChild(there ? name : someone ? rows_.front().name : std::string());
}

// An empty result means the user has already been told to choose a child, so callers just stop.
std::string ChildrenPresenter::childToActOn(const std::string& selected) {
    if (!selected.empty()) return selected;
    view_.tell("Сначала выберите ребёнка в списке.", Tone::Info);
    return {};
}

// A change that was made can still carry a message, told as information; only a refusal is told as
// a problem. The result says whether the change was made, which callers use to pick the next
// selection or to ask again.
bool ChildrenPresenter::report(const Outcome& outcome, std::string_view event, const std::string& detail) {
    if (outcome.done()) view_.noted(event, detail);
    if (outcome.status == Outcome::Refused)
        view_.tell(outcome.message, Tone::Problem);
    else if (!outcome.message.empty())
        view_.tell(outcome.message, Tone::Info);
    return outcome.done();
}

void ChildrenPresenter::run(ChildrenAction action, const std::string& selected) {
    switch (action) {
    case ChildrenAction::Add:
        return addChild();
    case ChildrenAction::Rename:
        return renameChild(selected);
    case ChildrenAction::Picture:
        return changePicture(selected);
    case ChildrenAction::Remove:
        return removeChild(selected);
    case ChildrenAction::PutNames:
        return putNamesFromFile(selected);
    }
}

// A class made while a game plays in the folder could take the girl or the boy in while the game
// still writes their progress to their own files: it is made once the game ends.
bool ChildrenPresenter::classWaitsForTheGame() {
    // All three must hold to make anyone wait: no class yet, someone has played, and the game is
    // running. Adding to an existing class therefore goes on during a game.
    if (list_.exists() || playersWhoPlayed(files_).empty() || !files_.gameRuns()) return false;
    view_.tell(std::string(children_page::kClassWhileGameRuns), Tone::Problem);
    return true;
}

// Stricter than the check for a new class: any running game stops a rename or a removal. A change
// of picture does not ask.
bool ChildrenPresenter::childWaitsForTheGame() {
    if (!files_.gameRuns()) return false;
    view_.tell(std::string(children_page::kChildWhileGameRuns), Tone::Problem);
    return true;
}

void ChildrenPresenter::addChild() {
    if (classWaitsForTheGame()) return;
    // Asked again with the typed name when refused, so that a mistyped letter costs no retyping.
    std::string typed;
    // Left by cancelling, by a name that cleans to nothing, or by a name the list accepts.
    for (;;) {
        const auto name = view_.askText(
            "Быстрое чтение — новый ребёнок",
            "Имя (до " + std::to_string(kChildNameLength) + " букв), как его узнает ребёнок:", typed);
        if (!name || cleanName(*name).empty()) return;
        typed = *name;
        const std::string clean = cleanName(typed);
        // Read before the add, which may itself bring the class into being; afterwards the answer
        // would be lost.
        const bool hadClass = list_.exists();
        if (report(list_.add(clean), "child-added", clean)) {
            refresh(clean); // behind the questions about the girl and the boy
            offerHomePlayers(hadClass);
            // The dialogue may have changed the list, so it is drawn again with the new child
            // still selected.
            return refresh(clean);
        }
    }
}

void ChildrenPresenter::renameChild(const std::string& selected) {
    const std::string name = childToActOn(selected);
    if (name.empty() || childWaitsForTheGame()) return;
    const auto typed = view_.askText("Быстрое чтение — другое имя", "Новое имя для «" + name + "»:", name);
    if (!typed) return;
    const std::string clean = cleanName(*typed);
    if (clean.empty() || clean == name) return;
    const bool done = report(list_.rename(name, clean), "child-renamed", name + " " + clean);
    // After a refusal the child still has the old name, so that one is selected.
    refresh(done ? clean : name);
}

// The child's own picture stays on offer, the others' do not: if other children hold 1 and 3, the
// result starts 2, 4, 5 and runs up to kChildPictures.
std::vector<int> ChildrenPresenter::picturesFor(const std::string& name) const {
    std::set<int> others;
    for (const Child& child : list_.children())
        if (child.name != name) others.insert(child.picture);
    std::vector<int> offered;
    for (int n = 1; n <= kChildPictures; ++n)
        if (!others.count(n)) offered.push_back(n);
    return offered;
}

void ChildrenPresenter::changePicture(const std::string& selected) {
    const std::string name = childToActOn(selected);
    if (name.empty()) return;
    int own = 0;
    for (const Child& child : list_.children())
        if (child.name == name) own = child.picture;
    const int chosen =
        view_.choosePicture("Быстрое чтение — картинка для «" + name + "»",
                            "Выберите картинку. Картинок других детей здесь нет.", picturesFor(name), own);
    // Picture numbers start at 1, which leaves 0 free to mean that none was chosen. Choosing the
    // present picture again changes nothing and is not noted.
    if (chosen == 0 || chosen == own) return;
    report(list_.changePicture(name, chosen), "child-picture", name + " " + std::to_string(chosen));
    refresh(name);
}

void ChildrenPresenter::removeChild(const std::string& selected) {
    const std::string name = childToActOn(selected);
    if (name.empty() || childWaitsForTheGame()) return;
    if (!view_.choose("Убрать «" + name +
                          "» из класса? Успехи и история не удаляются: они переносятся в папку " +
                          files_.path(kFormerChildrenFolder) + ".",
                      "Убрать", "Отмена"))
        return;
    // The child who comes next in the list takes the selection (the one before, for the last).
    const auto at =
        std::find_if(rows_.begin(), rows_.end(), [&](const ChildRow& r) { return r.name == name; });
    // Copied out while rows_ still shows the child, because refresh rebuilds the rows. With rows
    // A, B, C, removing B gives C and removing C gives B; an only child leaves it empty.
    std::string next;
    if (at != rows_.end() && at + 1 != rows_.end())
        next = (at + 1)->name;
    else if (at != rows_.end() && at != rows_.begin())
        next = (at - 1)->name;
    const bool done = report(list_.remove(name), "child-removed", name);
    refresh(done ? next : name);
}

void ChildrenPresenter::putNamesFromFile(const std::string& selected) {
    if (classWaitsForTheGame()) return;
    const std::string path =
        view_.chooseFile("Быстрое чтение — имена из текстового файла", FileKind::Text, namesFilter());
    if (path.empty()) return;
    const bool hadClass = list_.exists();
    const Outcome outcome = list_.putNamesFrom(path);
    // The detail noted is the size of the whole class after the names went in, not how many were
    // added.
    if (!report(outcome, "names-put", std::to_string(list_.children().size()))) return;
    refresh(selected);
    offerHomePlayers(hadClass);
    refresh(selected);
}

void ChildrenPresenter::offerHomePlayers(bool hadClass) {
    HomePlayersOnPage dialogue(view_);
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // function.
    vext::offerHomePlayers(hadClass, list_, files_, dialogue);
}

} // namespace vext
