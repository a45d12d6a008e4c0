// The program both editions run, on a toolkit that records: what each command line says, shows,
// opens and starts, and the exit status, with a terminal (Linux) and without one (Windows).
#include "program.h"

#include "command_line.h"
#include "disk_files.h"
#include "fake_speech.h"
#include "folder_lock.h"
#include "history_fixture.h"
#include "recording_view.h"
#include "report.h"
#include "temp_folder.h"
#include "test_bitmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#ifdef __unix__
#include <unistd.h>
#endif

namespace vext::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Box {
    BoxKind kind;
    std::string text;
    // EXPECT_EQ on vectors of boxes and the ElementsAre matchers compare with this; kind and text
    // must both agree.
    friend bool operator==(const Box&, const Box&) = default;
};

// Declared ahead because the window keeps a reference to the toolkit while the toolkit makes the
// window. The window's methods that touch the toolkit are therefore defined after both classes.
class FakeToolkit;

// Takes the place of the game's window: it shows nothing and writes the calls that matter for
// order into the toolkit's steps. It keeps only a reference to the toolkit, which must outlive it.
class FakeGameWindow final : public GameWindow {
  public:
    FakeGameWindow(FakeToolkit& toolkit, std::vector<std::string> unread)
        : toolkit_(toolkit), unread_(std::move(unread)) {}
    ~FakeGameWindow() override;
    View& view() override { return view_; }
    Speech& speech() override { return speech_; }
    void attach(GameEvents&) override;
    std::vector<std::string> unreadBuiltInPictures() const override { return unread_; }
    void showOnScreen() override;
    void answerSecondStarts(const std::string& key) override;
    int run() override;

  private:
    FakeToolkit& toolkit_;
    std::vector<std::string> unread_;
    RecordingView view_;
    FakeSpeech speech_;
};

// Answers the program from the fields a test sets and records what the program asks of it. Windows
// and the program's own actions share one list, steps, so a test can check their order as well as
// their presence. Assigning a new FakeToolkit puts back the default answers and empties the
// records.
class FakeToolkit final : public Toolkit {
  public:
    bool hasConsole() const override { return console; }
    // Text is appended, so several writes are compared as one string, line breaks included; a
    // toolkit used for a second run still holds the text of the first.
    void writeOut(const std::string& text) override { out += text; }
    void writeError(const std::string& text) override { err += text; }
    bool hasDesktop() const override { return desktop; }
    bool russianSystem() const override { return russian; }
    void showBox(BoxKind kind, const std::string& text) override { boxes.push_back({kind, text}); }
    // The path is recorded before the answer is given, so a browser that fails to open still
    // leaves its page in opened.
    bool openInBrowser(const std::string& path) override {
        opened.push_back(path);
        return browserOpens;
    }
    std::filesystem::path userCacheFolder() const override { return cacheFolder; }
    // Folder and running game go into one step, so a single comparison checks both. The status
    // returned is whatever the test chose, which shows whether the program passes it on.
    int runWordsWindow(Files& files, bool gameRunning) override {
        steps.push_back(std::string("words window on ") + files.folder() +
                        (gameRunning ? ", a game runs" : ""));
        return status;
    }
    bool bringRunningGameForward(const std::string& key) override {
        steps.push_back("hand over to " + key);
        return runningGameReached;
    }
    std::unique_ptr<GameWindow> makeGameWindow() override {
        steps.push_back("window made");
        return std::make_unique<FakeGameWindow>(*this, unreadPictures);
    }

    // As the system is.
    bool console = true, desktop = true, russian = true, browserOpens = true;
    std::filesystem::path cacheFolder;       // the user's; none unless a test gives one
    std::vector<std::string> unreadPictures; // of the game window's built-in pictures
    int status = 0;                          // what a window's loop returns
    bool runningGameReached = true;          // by a second start
    // What the program did.
    std::string out, err;
    std::vector<Box> boxes;
    std::vector<std::string> opened;
    std::vector<std::string> steps;
    std::vector<std::string> gameErrors; // the boxes the game showed in its window
};

// The game's error boxes are in the view, which dies with the window before the test can look, so
// they are copied out here. The copy replaces what an earlier window left.
FakeGameWindow::~FakeGameWindow() {
    toolkit_.gameErrors = view_.errors;
}
void FakeGameWindow::attach(GameEvents&) {
    toolkit_.steps.push_back("attached");
}
void FakeGameWindow::showOnScreen() {
    toolkit_.steps.push_back("shown");
}
void FakeGameWindow::answerSecondStarts(const std::string& key) {
    toolkit_.steps.push_back("answers " + key);
}
// Returns at once instead of looping, so a run of the game ends within the test with the status
// chosen for it.
int FakeGameWindow::run() {
    toolkit_.steps.push_back("run");
    return toolkit_.status;
}

// GoogleTest makes a new fixture for each test, so tests share neither folder nor toolkit. Within
// one test both last: a loop over cases has to renew the toolkit itself, and files written in one
// case are still there in the next.
class ProgramTest : public ::testing::Test {
  protected:
    // Runs the whole program on the fixture's folder and gives its exit status. The name is the
    // one the program's messages use for itself, so the expected texts must be built with the same
    // name.
    int run(std::vector<std::string> args, std::string name = "PVext") {
        return runProgram(toolkit, {std::move(args), std::move(name), folder.path()});
    }
    // Expected paths are compared as text with what the program prints and opens, so DiskFiles
    // spells them here rather than std::filesystem.
    std::string path(const std::string& file) const { return DiskFiles(folder.path()).path(file); }
    bool folderEmpty() const { return std::filesystem::is_empty(folder.path()); }

    TempFolder folder;
    FakeToolkit toolkit;
};

// With a terminal the answers go to the standard output and the mistakes to the error output, and
// no box appears even where there is a desktop. Without one the same texts go into boxes:
// Information with status 0 for an answer, Warning with status 2 for a mistake.
TEST_F(ProgramTest, TheOptionsAreAnsweredOnTheTerminalOrElseInABox) {
    struct Case {
        std::vector<std::string> args;
        bool console, desktop, russian;
        std::string out, err;
        std::vector<Box> boxes;
        int status;
    };
    const std::string typo = "--raport";
    for (const Case& c : {
             Case{{"--help"}, true, true, true, helpText("PVext", true), "", {}, 0},
             Case{{"-h"}, true, false, false, helpText("PVext", false), "", {}, 0},
             Case{{"--version"}, true, true, true, versionText(), "", {}, 0},
             Case{{typo}, true, true, true, "", unknownOptionText("PVext", typo, true), {}, 2},
             Case{{"--report", "--words"},
                  true,
                  true,
                  false,
                  "",
                  unknownOptionText("PVext", "--words", false),
                  {},
                  2},
             Case{{"--words"}, true, false, true, "", needsADesktopText("PVext", "--words", true), {}, 2},
             // A program without a console (Windows) says it all in boxes.
             Case{
                 {"--help"}, false, true, true, "", "", {{BoxKind::Information, helpText("PVext", true)}}, 0},
             Case{{"--version"}, false, true, false, "", "", {{BoxKind::Information, versionText()}}, 0},
             Case{{typo},
                  false,
                  true,
                  false,
                  "",
                  "",
                  {{BoxKind::Warning, unknownOptionText("PVext", typo, false)}},
                  2},
         }) {
        SCOPED_TRACE(c.args.front() + (c.console ? " with a terminal" : " without a terminal"));
        // Without a new toolkit the texts and boxes of the case before would be added to this
        // one's.
        toolkit = FakeToolkit();
        toolkit.console = c.console;
        toolkit.desktop = c.desktop;
        toolkit.russian = c.russian;
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(toolkit.out, c.out);
        EXPECT_EQ(toolkit.err, c.err);
        EXPECT_EQ(toolkit.boxes, c.boxes);
        EXPECT_THAT(toolkit.opened, IsEmpty());
        EXPECT_THAT(toolkit.steps, IsEmpty()); // no window, no game
        // Checked for the refused "--report --words" too: the known option before the refused one
        // must not have written its pages.
        EXPECT_TRUE(folderEmpty());
    }
}

TEST_F(ProgramTest, TheReportsAreNamedOnTheTerminalAndOpenedWhereThereIsADesktop) {
    ASSERT_TRUE(writeBytes(folder.path() / "Ki-history.csv", kFixtureHistory));
    // The boy has no rounds: his page is written, not opened.
    const std::string girl = path("Ki-report.html"), boy = path("Tu-report.html");
    // The same message is expected in two forms: with a line break on the error output and without
    // one in the box.
    const std::string notOpened = browserDidNotOpen(girl);
    struct Case {
        const char* what;
        bool console, desktop, browserOpens;
        std::string out, err;
        std::vector<std::string> opened;
        std::vector<Box> boxes;
        int status;
    };
    // The console decides whether the pages are named, the desktop whether one is opened. In the
    // case without a desktop the browser would open, yet opened must stay empty. A browser that
    // fails gives status 1, but on a terminal both pages are still named, since they were written.
    for (const Case& c : {
             Case{"Linux", true, true, true, girl + "\n" + boy + "\n", "", {girl}, {}, 0},
             Case{"Linux without a desktop", true, false, true, girl + "\n" + boy + "\n", "", {}, {}, 0},
             Case{"Linux, no browser",
                  true,
                  true,
                  false,
                  girl + "\n" + boy + "\n",
                  notOpened + "\n",
                  {girl},
                  {{BoxKind::Warning, notOpened}},
                  1},
             Case{"Windows", false, true, true, "", "", {girl}, {}, 0},
             Case{"Windows, no browser",
                  false,
                  true,
                  false,
                  "",
                  "",
                  {girl},
                  {{BoxKind::Warning, notOpened}},
                  1},
         }) {
        SCOPED_TRACE(c.what);
        toolkit = FakeToolkit();
        toolkit.console = c.console;
        toolkit.desktop = c.desktop;
        toolkit.browserOpens = c.browserOpens;
        EXPECT_EQ(run({"--report"}), c.status);
        EXPECT_EQ(toolkit.out, c.out);
        EXPECT_EQ(toolkit.err, c.err);
        EXPECT_EQ(toolkit.opened, c.opened);
        EXPECT_EQ(toolkit.boxes, c.boxes);
        EXPECT_THAT(toolkit.steps, IsEmpty());
        EXPECT_THAT(readBytes(folder.path() / "Ki-report.html"), HasSubstr("раунд"));
    }
}

TEST_F(ProgramTest, AReportThatCannotBeWrittenIsSaidInABoxAndOnTheTerminal) {
    ASSERT_TRUE(writeBytes(folder.path() / "Ki-history.csv", kFixtureHistory));
    // A folder with the page's name cannot be opened as a file for writing, not even by the
    // superuser, so this failure needs no change of permissions.
    std::filesystem::create_directory(folder.path() / "Ki-report.html");
    EXPECT_EQ(run({"--report"}), 1);
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].kind, BoxKind::Warning);
    EXPECT_THAT(toolkit.boxes[0].text, HasSubstr("Отчёт девочки (Ki) не записан (это папка, а не файл)."));
    EXPECT_EQ(toolkit.err, toolkit.boxes[0].text + "\n");
}

#ifdef __unix__
// A game folder the user may not write to: the pages go into the user's cache folder, one folder for
// each game folder, and open from there; the terminal or, without one, a box says where.
TEST_F(ProgramTest, AReadOnlyGameFolderHasItsReportsInTheUsersCacheFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder all the same";
    TempFolder cache, otherGame;
    const std::filesystem::path cacheFolder = cache.path() / ".cache"; // not made yet
    // The history has to be written before the permissions change below, after which the folder
    // takes no new files.
    ASSERT_TRUE(writeBytes(folder.path() / "Ki-history.csv", kFixtureHistory));
    namespace fs = std::filesystem;
    // The execute bit stays because a folder without it cannot be entered, and the history in it
    // could not be read.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    fs::permissions(folder.path(), readOnly);
    fs::permissions(otherGame.path(), readOnly);
    // Works out where a game folder's pages should land: the reports folder within the cache, then
    // the folder's lock key without its part up to the first dash. A key "x-12" would give "12"; a
    // key with no dash stays whole, as npos + 1 wraps to 0.
    const auto placeOf = [&](const fs::path& game) {
        std::string key = FolderLock::keyOf(game);
        return DiskFiles(cacheFolder).path(kUserReportsFolder + "/" + key.substr(key.find('-') + 1));
    };
    const std::string place = placeOf(folder.path()), girl = place + "/Ki-report.html",
                      boy = place + "/Tu-report.html";
    const std::string moved = movedText(place), notOpened = browserDidNotOpen(girl);
    struct Case {
        const char* what;
        bool console, browserOpens;
        std::string out;
        std::vector<Box> boxes;
        int status;
    };
    // On a terminal the notice of the new place comes first, then the two pages, and no box is
    // shown. Without one the notice is a box; if the browser fails too, both texts share one
    // Warning box and the status is 1.
    for (const Case& c : {
             Case{"Linux", true, true, moved + "\n" + girl + "\n" + boy + "\n", {}, 0},
             Case{"Windows", false, true, "", {{BoxKind::Information, moved}}, 0},
             // One box: where the pages are, then what went wrong.
             Case{"Windows, no browser", false, false, "", {{BoxKind::Warning, moved + "\n" + notOpened}}, 1},
         }) {
        SCOPED_TRACE(c.what);
        toolkit = FakeToolkit();
        toolkit.console = c.console;
        toolkit.browserOpens = c.browserOpens;
        // The new toolkit has an empty cache folder, so it must be given again in each case.
        toolkit.cacheFolder = cacheFolder;
        EXPECT_EQ(run({"--report"}), c.status);
        EXPECT_EQ(toolkit.opened, std::vector<std::string>{girl});
        EXPECT_EQ(toolkit.out, c.out);
        EXPECT_EQ(toolkit.boxes, c.boxes);
        EXPECT_EQ(toolkit.err, "");
        // The path is UTF-8 text, so it is turned back into a file system path before reading.
        EXPECT_THAT(readBytes(DiskFiles::fromUtf8(girl)), HasSubstr("<b>8</b>раундов сыграно"));
        EXPECT_FALSE(fs::exists(folder.path() / "Ki-report.html"));
    }
    // Another game folder's pages never mix with these.
    toolkit = FakeToolkit();
    toolkit.cacheFolder = cacheFolder;
    // Called directly because run() is bound to the fixture's folder. This game folder has no
    // history at all, and then the girl's page is still the one opened, with status 0.
    EXPECT_EQ(runProgram(toolkit, {{"--report"}, "PVext", otherGame.path()}), 0);
    ASSERT_NE(placeOf(otherGame.path()), place);
    EXPECT_EQ(toolkit.opened, std::vector<std::string>{placeOf(otherGame.path()) + "/Ki-report.html"});
}
#endif

TEST_F(ProgramTest, TheWordsWindowOpensOnTheGameFolderAndKnowsWhetherAGamePlaysThere) {
    // A status no other outcome here uses, so a 3 can only have come from the window.
    toolkit.status = 3;
    EXPECT_EQ(run({"--words"}), 3);
    {
        // Holding the lock plays the part of a running game; it is released at the end of the
        // block, so only the second run sees it.
        const FolderLock game(folder.path());
        EXPECT_EQ(run({"--words"}), 3);
    }
    const std::string on = "words window on " + DiskFiles(folder.path()).folder();
    // The toolkit is not renewed between the runs, so both steps are in the list, in order.
    EXPECT_THAT(toolkit.steps, ElementsAre(on, on + ", a game runs"));
    EXPECT_TRUE(toolkit.boxes.empty() && toolkit.err.empty());
}

TEST_F(ProgramTest, ASecondGameInAFolderHandsOverToTheFirstAndMakesNoWindow) {
    // Must live to the end of the test: once it is destroyed the folder is free, and the next run
    // would start a game of its own.
    const FolderLock first(folder.path());
    EXPECT_EQ(run({}), 0);
    EXPECT_THAT(toolkit.steps, ElementsAre("hand over to " + first.key()));
    EXPECT_TRUE(toolkit.boxes.empty());
    // A first game that cannot be reached is said to be open, and still nothing else is done.
    toolkit.steps.clear();
    // Status 0 is expected here too: a game that is already open is no failure, whether or not its
    // window could be brought forward.
    toolkit.runningGameReached = false;
    EXPECT_EQ(run({}), 0);
    EXPECT_THAT(toolkit.steps, ElementsAre("hand over to " + first.key()));
    EXPECT_THAT(toolkit.boxes, ElementsAre(Box{BoxKind::Information, "Игра уже открыта."}));
    // The lock is still held at this point, so this also shows that it keeps no file in the game
    // folder.
    EXPECT_TRUE(folderEmpty());
}

TEST_F(ProgramTest, BrokenBuiltInPicturesAreSaidInAnErrorBoxBeforeTheGameStarts) {
    toolkit.unreadPictures = {"ImgGam1.jpg", "imgS1.bmp"};
    // One box names the unread pictures, joined by commas. It comes through the toolkit, not the
    // game's view, because the window is given up before the game is attached to it.
    EXPECT_EQ(run({}), 2);
    EXPECT_THAT(toolkit.boxes,
                ElementsAre(Box{BoxKind::Error,
                                "Не удалось прочитать встроенные картинки: ImgGam1.jpg, imgS1.bmp."}));
    EXPECT_THAT(toolkit.steps, ElementsAre("window made")); // never attached nor shown
    EXPECT_TRUE(folderEmpty());
}

TEST_F(ProgramTest, TheGameIsShownOnlyOnceItsFilesAreReadAndItsLoopGivesTheStatus) {
    // No word list: the game says so in its own window, which is never shown.
    EXPECT_EQ(run({}), 1);
    // The toolkit's status is 0 here, so the 1 is the program's own: the loop was never run.
    EXPECT_THAT(toolkit.steps, ElementsAre("window made", "attached"));
    EXPECT_THAT(toolkit.gameErrors, ElementsAre(HasSubstr("Word116.str")));

    std::string list;
    for (int i = 1; i <= 116; ++i) list += "w" + std::to_string(i) + "\r\n";
    // With the list of 116 words and the picture in place the same call gets past reading the
    // files, and the window is shown.
    ASSERT_TRUE(writeBytes(folder.path() / "Word116.str", list));
    ASSERT_TRUE(writeBytes(folder.path() / "pz200.bmp", flatBitmap(200, 200, {64, 64, 64})));
    toolkit = FakeToolkit();
    toolkit.status = 5;
    EXPECT_EQ(run({}), 5);
    // The order matters: files are read between "attached" and "shown", and second starts are
    // answered under the folder's key before the loop begins. The 5 above is the loop's status,
    // passed on unchanged.
    EXPECT_THAT(toolkit.steps, ElementsAre("window made", "attached", "shown",
                                           "answers " + FolderLock::keyOf(folder.path()), "run"));
    EXPECT_TRUE(toolkit.boxes.empty());
    // The folder is free again once the game has ended.
    EXPECT_TRUE(FolderLock(folder.path()).held());
}

} // namespace
} // namespace vext::test
