// What the game says about its folder: where it looked for a missing word list (and, run from
// inside an archive, to unpack it first), and that a folder which takes no new file will not keep
// the session's progress: once, when a player is chosen, and not again at the exit.
#include "folder_views.h"
#include "game_fixture.h"

using namespace vext;
using namespace vext::test;

namespace {

// A game on the world's window, clock and content, seeing the folder through folder.
struct GameIn {
    GameIn(GameWorld& w, SpoiltFolder& folder) : game(w.view, w.clock, w.random, folder, w.wallClock) {}
    Game game;
};

} // namespace

TEST(GameFolder, AMissingWordListNamesTheFolderAndFromAnArchiveSaysToUnpackItFirst) {
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "inside an archive" : "an ordinary folder");
        GameWorld w;
        w.remove("Word116.str");
        SpoiltFolder folder(w.files);
        folder.archive = archive;
        GameIn in(w, folder);
        EXPECT_FALSE(in.game.start());
        ASSERT_EQ(w.view.errors.size(), 1u);
        EXPECT_THAT(w.view.errors[0], HasSubstr("«Word116.str»"));
        EXPECT_THAT(w.view.errors[0], HasSubstr("в папке «" + w.files.folder() + "» (файл не найден)"));
        EXPECT_EQ(w.view.errors[0].find("распакуйте") != std::string::npos, archive);
    }
    // A folder under the temporary one that holds the game is no archive's: it plays.
    GameWorld w;
    SpoiltFolder folder(w.files);
    folder.archive = true;
    GameIn in(w, folder);
    EXPECT_TRUE(in.game.start());
    EXPECT_TRUE(w.view.errors.empty());
}

TEST(GameFolder, AFolderThatTakesNoNewFileIsToldOnceAtTheChoiceAndTheExitDoesNotRepeatIt) {
    GameWorld w;
    w.writeFile("Ki.txt", "23\r\n10\r\n");
    SpoiltFolder folder(w.files);
    folder.refuseWrites = true;
    GameIn in(w, folder);
    ASSERT_TRUE(in.game.start());
    EXPECT_EQ(folder.writeChecks, 0); // not before a player is chosen

    in.game.girlClicked();
    ASSERT_EQ(w.view.errors.size(), 1u);
    EXPECT_EQ(w.view.errors[0], "Успехи не сохранятся: в папку «" + w.files.folder() +
                                    "» нельзя записывать (диск только для чтения).");
    // The child plays all the same: a whole round, which the history cannot take.
    EXPECT_EQ(in.game.state().score, 23);
    in.game.level1Clicked();
    w.random.queueWords({3});
    in.game.startClicked();
    w.clock.advance(10'000);
    in.game.exposureEnded();
    int right = 0;
    for (int k = 1; k <= 12; ++k)
        if (in.game.state().slotWord[static_cast<std::size_t>(k)] == 3) right = k;
    ASSERT_NE(right, 0);
    in.game.slotClicked(right);
    EXPECT_EQ(in.game.state().score, 24);
    EXPECT_TRUE(w.view.shown(Ctl::NextPicture));

    // Staying: the question whose default keeps the player in the game, and no box about the save.
    w.view.answers = {true, false};
    in.game.exitClicked();
    EXPECT_FALSE(w.view.closed);
    EXPECT_EQ(w.view.questions, Strings({kExitQuestion, kLeaveUnsavedQuestion}));
    EXPECT_EQ(w.view.defaults, std::vector<View::Answer>({View::Answer::Yes, View::Answer::No}));
    // Leaving without saving: neither the save's box nor the history's repeats what was said.
    w.view.answers = {true, true};
    in.game.exitClicked();
    EXPECT_TRUE(w.view.closed);
    EXPECT_EQ(w.view.errors.size(), 1u);
    EXPECT_EQ(folder.writeChecks, 1);
    EXPECT_EQ(w.readFile("Ki.txt"), "23\r\n10\r\n");
}

TEST(GameFolder, AFolderThatTakesFilesIsCheckedOnceSilentlyAndKeepsNothingOfTheCheck) {
    GameWorld w;
    SpoiltFolder folder(w.files);
    GameIn in(w, folder);
    ASSERT_TRUE(in.game.start());
    in.game.girlClicked();
    in.game.girlClicked(); // chosen again: not checked again
    EXPECT_EQ(folder.writeChecks, 1);
    EXPECT_TRUE(w.view.errors.empty());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(w.dir.path())) {
        const std::u8string name = e.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              std::vector<std::string>({"Word116.str", "pz200.bmp", "subjects", kWordReturnSettingFile}));
}
