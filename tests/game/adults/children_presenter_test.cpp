// The «Дети» page's dialogues on a window that only records what it was asked and answers from a
// script: what is asked in what order, what is told and how, what the list shows and which buttons
// work, and the class's files after.
#include "children_presenter.h"

#include "folder_lock.h"
#include "game_fixture.h"
#include "scripted_answers.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

using namespace vext;
using namespace vext::test;

namespace {

// Every call, one line each: "choose: … [Убрать|Отмена]", "text: title | prompt | initial",
// "tell info: …" and so on; an answer the script lacks cancels.
class RecordingChildrenView final : public ChildrenPageView {
  public:
    std::deque<std::string> files;
    std::deque<bool> choices;
    std::deque<std::optional<std::string>> texts;
    std::deque<int> pictures;

    std::vector<std::string> calls;
    std::vector<std::string> notes; // "child-added Аня"
    std::vector<std::string> shown; // the names of the rows last shown
    std::string countLine, selected;
    std::map<ChildrenAction, bool> enabled;
    std::vector<int> offered;
    int current = -1;
    FileFilter filter;

    std::string chooseFile(const std::string& title, FileKind kind, const FileFilter& f) override {
        calls.push_back("choose file " + std::to_string(static_cast<int>(kind)) + ": " + title);
        filter = f;
        return take(files, std::string());
    }
    bool choose(const std::string& question, std::string_view change, std::string_view keep) override {
        calls.push_back("choose: " + question + " [" + std::string(change) + "|" + std::string(keep) + "]");
        return take(choices, false);
    }
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
        calls.push_back("text: " + title + " | " + prompt + " | " + initial);
        return take(texts, std::optional<std::string>());
    }
    int choosePicture(const std::string& title, const std::string& prompt, const std::vector<int>& offer,
                      int own) override {
        calls.push_back("picture: " + title + " | " + prompt);
        offered = offer;
        current = own;
        return take(pictures, 0);
    }
    void tell(const std::string& text, Tone tone) override {
        calls.push_back(std::string(tone == Tone::Problem ? "tell problem: " : "tell info: ") + text);
    }
    void showChildren(const std::vector<ChildRow>& rows, const std::string& line) override {
        shown.clear();
        for (const ChildRow& row : rows) shown.push_back(row.name + " " + std::to_string(row.picture));
        countLine = line;
    }
    void selectChild(const std::string& name) override { selected = name; }
    void enable(ChildrenAction action, bool on) override { enabled[action] = on; }
    void noted(std::string_view event, const std::string& detail) override {
        notes.push_back(std::string(event) + (detail.empty() ? "" : " " + detail));
    }

    bool allAnswered() const { return files.empty() && choices.empty() && texts.empty() && pictures.empty(); }

  private:
    template <class T> T take(std::deque<T>& queue, T none) {
        return takeScripted(queue, std::move(none), calls);
    }
};

class ChildrenPresenterTest : public GameTest {
  protected:
    // A class of three: Аня (picture 3), Борис (7), Вера (12), each with a progress file.
    void makeClass() {
        std::filesystem::create_directories(fsPath("класс"));
        writeFile("класс/список.tsv", "3\tАня\r\n7\tБорис\r\n12\tВера\r\n");
        for (const char* name : {"Аня", "Борис", "Вера"})
            writeFile(std::string("класс/") + name + ".txt", "5\r\n6\r\n");
    }
    ChildrenPresenter& open() {
        EXPECT_EQ(page.load(), "");
        return page;
    }

    RecordingChildrenView shown;
    ChildrenPresenter page{files, shown};
};

const std::string kAddTitle = "Быстрое чтение — новый ребёнок | Имя (до 20 букв), как его узнает ребёнок:";

TEST_F(ChildrenPresenterTest, TheListShowsEachChildWithTheirPictureAndTheButtonsThatCanWork) {
    struct Case {
        int children;
        bool add, act; // Add and «Имена из файла»; Rename, Picture and Remove
        std::string count;
    } cases[] = {
        {0, true, false, "Детей в классе: 0 из 40."},
        {3, true, true, "Детей в классе: 3 из 40."},
        {kMaxChildren, false, true, "Детей в классе: 40 из 40."},
    };
    for (const Case& c : cases) {
        std::string list;
        for (int i = 1; i <= c.children; ++i)
            list += std::to_string(i) + "\tРебёнок " + std::to_string(100 + i) + "\r\n";
        remove("класс");
        std::filesystem::create_directories(fsPath("класс"));
        if (c.children) writeFile("класс/список.tsv", list);
        RecordingChildrenView fresh;
        ChildrenPresenter presenter(files, fresh);
        EXPECT_EQ(presenter.load(), "");
        EXPECT_EQ(fresh.shown.size(), static_cast<std::size_t>(c.children));
        EXPECT_EQ(fresh.countLine, c.count);
        EXPECT_EQ(fresh.selected, c.children ? "Ребёнок 101" : "") << "the first child is chosen";
        EXPECT_EQ(fresh.enabled[ChildrenAction::Add], c.add) << c.children;
        EXPECT_EQ(fresh.enabled[ChildrenAction::PutNames], c.add) << c.children;
        for (ChildrenAction action :
             {ChildrenAction::Rename, ChildrenAction::Picture, ChildrenAction::Remove})
            EXPECT_EQ(fresh.enabled[action], c.act) << c.children;
        EXPECT_TRUE(fresh.calls.empty());
    }
    makeClass();
    open();
    EXPECT_EQ(shown.shown, std::vector<std::string>({"Аня 3", "Борис 7", "Вера 12"}));

    // Each button has a key of its own, named in its tip.
    std::set<char> letters;
    for (const ChildrenButton& button : kChildrenButtons) {
        EXPECT_TRUE(letters.insert(button.key.letter).second) << button.label;
        EXPECT_THAT(tooltip(button), HasSubstr("(" + std::string(button.key.name) + ")"));
    }
}

// A child is needed: with none selected the page says so once and asks nothing.
TEST_F(ChildrenPresenterTest, AnActionOnAChildWithNoneSelectedSaysSoAndAsksNothing) {
    makeClass();
    open();
    for (ChildrenAction action : {ChildrenAction::Rename, ChildrenAction::Picture, ChildrenAction::Remove}) {
        shown.calls.clear();
        page.run(action, "");
        EXPECT_EQ(shown.calls, std::vector<std::string>({"tell info: Сначала выберите ребёнка в списке."}))
            << childrenButton(action).label;
    }
    EXPECT_EQ(shown.shown.size(), 3u);
}

// A refused name is said and asked again with what was typed, so that a wrong letter costs no
// retyping; the child added is chosen in the list.
TEST_F(ChildrenPresenterTest, ARefusedNameIsAskedAgainAsTypedAndTheChildAddedIsChosen) {
    makeClass();
    open();
    shown.texts = {"  борис ", "Гл@еб", "  Глеб  "};
    page.addChild();
    ASSERT_EQ(shown.calls.size(), 5u);
    EXPECT_EQ(shown.calls[0], "text: " + kAddTitle + " | ");
    EXPECT_EQ(shown.calls[1], "tell problem: В классе уже есть «Борис»: имена должны различаться.");
    EXPECT_EQ(shown.calls[2], "text: " + kAddTitle + " |   борис ");
    EXPECT_THAT(shown.calls[3], HasSubstr("tell problem: "));
    EXPECT_EQ(shown.calls[4], "text: " + kAddTitle + " | Гл@еб");
    EXPECT_EQ(shown.notes, std::vector<std::string>({"child-added Глеб"}));
    EXPECT_EQ(shown.selected, "Глеб");
    EXPECT_EQ(shown.countLine, "Детей в классе: 4 из 40.");

    // Cancelled, or only blanks typed: nothing more is asked or changed.
    for (const std::optional<std::string>& typed :
         {std::optional<std::string>(), std::optional<std::string>("   ")}) {
        shown.calls.clear();
        shown.texts = {typed};
        page.addChild();
        EXPECT_EQ(shown.calls.size(), 1u);
    }
    EXPECT_EQ(page.classList().children().size(), 4u);
    EXPECT_TRUE(shown.allAnswered());
}

// The first child makes the class: the girl who has played here is offered for it, and kept beside
// it on the answer that changes nothing; a second child asks about nobody.
TEST_F(ChildrenPresenterTest, TheFirstChildAddedOffersTheGirlWhoPlayedAndKeepingHerMovesNothing) {
    writeFile("Ki.txt", "18\r\n5\r\n");
    open();
    shown.texts = {"Аня", "Петя"};
    shown.choices = {false};
    page.addChild();
    ASSERT_EQ(shown.calls.size(), 3u);
    EXPECT_THAT(shown.calls[1], HasSubstr("choose: В этой папке уже играет девочка (Ki.txt): 18 очков."));
    EXPECT_THAT(shown.calls[1], HasSubstr("[Взять в класс…|Оставить рядом]"));
    EXPECT_THAT(shown.calls[2], HasSubstr("tell info: Девочка остаётся рядом с классом"));
    EXPECT_EQ(shown.notes, std::vector<std::string>({"child-added Аня", "home-player-asked"}));
    EXPECT_EQ(readFile("Ki.txt"), "18\r\n5\r\n");

    shown.calls.clear();
    page.addChild();
    EXPECT_EQ(shown.calls.size(), 1u); // the name only
    EXPECT_EQ(shown.selected, "Петя");
    EXPECT_TRUE(shown.allAnswered());
}

// A game in the folder writes the progress of the child playing to their files until it ends: what
// would move those files (a new name, a child taken out, the girl taken into a class being made)
// waits for it, and is said so before anything is asked.
TEST_F(ChildrenPresenterTest, WhileAGamePlaysInTheFolderNoChildsFilesAreMoved) {
    const std::string childWaits = "tell problem: Сейчас в этой папке идёт игра, и она записывает успехи";
    const std::string classWaits =
        "tell problem: Сейчас в этой папке идёт игра. Закройте её, а потом создавайте класс";
    struct Case {
        const char* what;
        bool classMade;
        void (ChildrenPresenter::*act)(const std::string&);
        std::string told;
    } cases[] = {
        {"rename", true, &ChildrenPresenter::renameChild, childWaits},
        {"remove", true, &ChildrenPresenter::removeChild, childWaits},
        {"names from a file, making the class", false, &ChildrenPresenter::putNamesFromFile, classWaits},
    };
    writeFile("Ki.txt", "18\r\n5\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remove("класс");
        if (c.classMade) makeClass();
        open();
        {
            const FolderLock runningGame(dir.path());
            shown.calls.clear();
            (page.*c.act)("Борис");
            ASSERT_EQ(shown.calls.size(), 1u) << shown.calls.back(); // said, nothing asked
            EXPECT_THAT(shown.calls[0], HasSubstr(c.told));
        }
        EXPECT_EQ(readFile("Ki.txt"), "18\r\n5\r\n");
        EXPECT_EQ(exists("класс/Борис.txt"), c.classMade);
    }
    // The first child of a class is not added while the girl who played here could be taken in.
    {
        const FolderLock runningGame(dir.path());
        shown.calls.clear();
        page.addChild();
        ASSERT_EQ(shown.calls.size(), 1u);
        EXPECT_THAT(shown.calls[0], HasSubstr(classWaits));
    }
    EXPECT_FALSE(exists("класс"));
    // Once the game has ended, the change goes ahead as always.
    makeClass();
    open();
    shown.calls.clear();
    shown.texts = {"Боря"};
    page.renameChild("Борис");
    EXPECT_TRUE(exists("класс/Боря.txt"));
    EXPECT_TRUE(shown.allAnswered());
}

TEST_F(ChildrenPresenterTest, ARenameTakesTheFilesAlongAndARefusedOneKeepsTheChildChosen) {
    makeClass();
    open();
    struct Case {
        std::optional<std::string> typed;
        std::string told; // the start of what is told; empty: nothing
        std::string selected;
    } cases[] = {
        {std::nullopt, "", "Борис"}, // cancelled
        {" Борис ", "", "Борис"},    // the same name
        {"   ", "", "Борис"},        // blanks only
        {"аня", "tell problem: В классе уже есть «Аня»", "Борис"},
        {"Боря", "", "Боря"},
    };
    for (const Case& c : cases) {
        shown.calls.clear();
        shown.selected = "Борис"; // as the list has it
        shown.texts = {c.typed};
        page.renameChild("Борис");
        ASSERT_GE(shown.calls.size(), 1u);
        EXPECT_EQ(shown.calls[0], "text: Быстрое чтение — другое имя | Новое имя для «Борис»: | Борис");
        if (c.told.empty()) {
            EXPECT_EQ(shown.calls.size(), 1u) << shown.calls.back();
        } else {
            ASSERT_EQ(shown.calls.size(), 2u);
            EXPECT_THAT(shown.calls[1], HasSubstr(c.told));
        }
        EXPECT_EQ(shown.selected, c.selected);
    }
    EXPECT_EQ(shown.notes, std::vector<std::string>({"child-renamed Борис Боря"}));
    EXPECT_EQ(readFile("класс/Боря.txt"), "5\r\n6\r\n");
    EXPECT_FALSE(exists("класс/Борис.txt"));
}

TEST_F(ChildrenPresenterTest, APictureIsChosenAmongThoseNoOtherChildHas) {
    makeClass();
    open();
    shown.pictures = {0, 7, 20};
    page.changePicture("Борис"); // cancelled
    page.changePicture("Борис"); // their own: nothing to do
    EXPECT_TRUE(shown.notes.empty());
    page.changePicture("Борис");
    EXPECT_EQ(shown.calls.back(),
              "picture: Быстрое чтение — картинка для «Борис» | Выберите картинку. Картинок "
              "других детей здесь нет.");
    EXPECT_EQ(shown.current, 7);
    EXPECT_EQ(shown.offered.size(), static_cast<std::size_t>(kChildPictures - 2));
    EXPECT_EQ(std::count(shown.offered.begin(), shown.offered.end(), 3), 0); // Аня's
    EXPECT_EQ(std::count(shown.offered.begin(), shown.offered.end(), 7), 1);
    EXPECT_EQ(shown.notes, std::vector<std::string>({"child-picture Борис 20"}));
    EXPECT_EQ(shown.shown, std::vector<std::string>({"Аня 3", "Борис 20", "Вера 12"}));
    EXPECT_EQ(shown.selected, "Борис");
}

// Removing is asked first, «Отмена» the answer that changes nothing; the child's files go to
// прежние/, and the child after (or before, for the last) is chosen.
TEST_F(ChildrenPresenterTest, RemovingIsAskedFirstKeepsTheFilesAndChoosesTheNextChild) {
    makeClass();
    open();
    shown.choices = {false, true, true};
    page.removeChild("Борис");
    ASSERT_EQ(shown.calls.size(), 1u);
    EXPECT_EQ(shown.calls[0],
              "choose: Убрать «Борис» из класса? Успехи и история не удаляются: они переносятся "
              "в папку " +
                  files.path(kFormerChildrenFolder) + ". [Убрать|Отмена]");
    EXPECT_TRUE(exists("класс/Борис.txt"));

    page.removeChild("Борис");
    EXPECT_EQ(readFile("класс/прежние/Борис.txt"), "5\r\n6\r\n");
    EXPECT_EQ(shown.selected, "Вера");
    page.removeChild("Вера");
    EXPECT_EQ(shown.selected, "Аня");
    EXPECT_EQ(shown.notes, std::vector<std::string>({"child-removed Борис", "child-removed Вера"}));
    EXPECT_EQ(shown.shown, std::vector<std::string>({"Аня 3"}));
    EXPECT_TRUE(shown.allAnswered());
}

// A teacher's list (a text file or a spreadsheet's CSV) starts among the documents; what was put
// in and each line left out are said in one box; the names that made the class offer the girl.
TEST_F(ChildrenPresenterTest, NamesFromATeachersFileAreSaidInOneBoxAndMakeTheClass) {
    writeFile("Ki.txt", "2\r\n6\r\n");
    writeFile("имена.csv", "Вера;3А\r\nБорис;3А\r\nБ@рис;3А\r\n");
    open();
    shown.files = {"", path("имена.csv")};
    shown.choices = {false};
    page.putNamesFromFile("");
    EXPECT_EQ(shown.calls,
              std::vector<std::string>({"choose file 1: Быстрое чтение — имена из текстового файла"}));
    EXPECT_EQ(shown.filter.endings, std::vector<std::string_view>({"txt", "csv"}));

    shown.calls.clear();
    page.putNamesFromFile("");
    ASSERT_EQ(shown.calls.size(), 4u);
    EXPECT_THAT(shown.calls[1], HasSubstr("tell info: "));
    EXPECT_THAT(shown.calls[1], HasSubstr("строка 3, «Б@рис»"));
    EXPECT_THAT(shown.calls[2], HasSubstr("choose: В этой папке уже играет девочка"));
    EXPECT_THAT(shown.calls[3], HasSubstr("tell info: Девочка остаётся рядом с классом"));
    EXPECT_EQ(shown.notes, std::vector<std::string>({"names-put 2", "home-player-asked"}));
    EXPECT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.selected, "Борис");
    EXPECT_TRUE(shown.allAnswered());
}

} // namespace
