// A class at one computer in the game: the children on the start screen, each child's progress and
// history in класс/, and «Сменить игрока», which saves as leaving does and brings back the choice.
#include "class_list.h"
#include "forwarding_files.h"
#include "game_fixture.h"
#include "history.h"
#include "reasons.h"

using namespace vext;
using namespace vext::test;

namespace {

class ClassGame : public GameTest {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(fsPath("класс"));
        std::filesystem::create_directories(fsPath("children"));
    }
    void makeClass() {
        writeFile("класс/список.tsv", "2\tАня\r\n1\tПетя\r\n3\tЯна\r\n");
        writeFile("children/1.bmp", flatBitmap(4, 4, {1, 2, 3}));
        writeFile("children/2.bmp", flatBitmap(4, 4, {2, 2, 3}));
        // children/3.bmp is missing: Яна's cell shows her name alone
    }
    // One faultless round of level 1 showing word w.
    void playRound(int w) {
        playToBoard({w});
        game.slotClicked(slotOf(w));
    }
    std::vector<std::string> namesShown() const {
        std::vector<std::string> names;
        for (const ClassCell& c : view.classShown.back()) names.push_back(c.name);
        return names;
    }
};

TEST_F(ClassGame, TheStartScreenShowsTheClassInsteadOfTheGirlAndTheBoy) {
    makeClass();
    ASSERT_TRUE(game.start());
    EXPECT_EQ(view.visibleControls(), std::vector<Ctl>({Ctl::ExitButton}));
    ASSERT_EQ(view.classShown.size(), 1u);
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня", "Петя", "Яна"}));
    const auto& cells = view.classShown.back();
    EXPECT_EQ(static_cast<const FakePicture&>(*cells[0].picture).bytes, readFile("children/2.bmp"));
    EXPECT_EQ(static_cast<const FakePicture&>(*cells[1].picture).bytes, readFile("children/1.bmp"));
    EXPECT_EQ(cells[2].picture, nullptr);
    EXPECT_TRUE(view.errors.empty());

    // The medallions take no click in a class; a cell out of range does nothing.
    game.girlClicked();
    game.childClick(4);
    game.childClick(0);
    EXPECT_EQ(game.state().profile, 0);
    EXPECT_EQ(view.classShown.size(), 1u);
}

// Whoever plays is on the screen from the choice to «Сменить игрока», through the level choice, the
// words, the board and between rounds, so that a child who tapped a neighbour's picture is seen.
TEST_F(ClassGame, TheChildInPlayIsShownUntilTheNextTurnAndAChildWithoutAPictureByName) {
    makeClass();
    ASSERT_TRUE(game.start());
    EXPECT_EQ(view.childInPlay.name, ""); // the grid alone on the start screen

    game.childClick(2); // Петя, picture 1
    auto petyaShown = [&] {
        return view.childInPlay.name == "Петя" && view.childInPlay.picture &&
               static_cast<const FakePicture&>(*view.childInPlay.picture).bytes == readFile("children/1.bmp");
    };
    EXPECT_TRUE(petyaShown()) << "the level choice";
    game.click(swatch(1));
    EXPECT_TRUE(petyaShown()) << "before the round";
    playToBoard({3});
    EXPECT_TRUE(petyaShown()) << "the board";
    game.slotClicked(slotOf(3));
    EXPECT_TRUE(petyaShown()) << "the round settled";
    game.click(Ctl::NextPicture);
    EXPECT_TRUE(petyaShown()) << "between rounds";

    game.click(Ctl::ChangePlayerButton);
    EXPECT_EQ(view.childInPlay.name, ""); // the class again, nobody in play
    EXPECT_EQ(view.childInPlay.picture, nullptr);

    game.childClick(3); // Яна, whose picture is missing: her name alone
    EXPECT_EQ(view.childInPlay.name, "Яна");
    EXPECT_EQ(view.childInPlay.picture, nullptr);
}

// As at home: a child's progress file that cannot be read is told, the class stays up, and nothing is
// saved over the file until its bytes are kept beside it.
TEST_F(ClassGame, AChildsUnreadableProgressIsToldAndTheClassStaysUp) {
    makeClass();
    writeFile("класс/Аня.txt", "12abc\r\n6\r\n");
    std::filesystem::create_directories(fsPath("класс/Петя.txt"));
    ASSERT_TRUE(game.start());
    game.childClick(1);
    game.childClick(2);
    ASSERT_EQ(view.errors.size(), 2u);
    EXPECT_THAT(view.errors[0], HasSubstr(shownPath("«класс/Аня.txt»") + ": счёт не прочитан"));
    EXPECT_THAT(view.errors[0], HasSubstr(shownPath("«класс/Аня.txt.old»")));
    EXPECT_THAT(view.errors[1], HasSubstr(shownPath("«класс/Петя.txt»") + ": счёт не прочитан (это папка"));
    EXPECT_EQ(view.classShown.size(), 1u); // never taken away
    EXPECT_EQ(view.childInPlay.name, "");  // nobody chosen
    game.childClick(3);
    EXPECT_EQ(game.state().child, 3);
    EXPECT_TRUE(view.classShown.back().empty());
    game.click(Ctl::ChangePlayerButton);
    game.childClick(1);
    game.exitClicked();
    EXPECT_EQ(readFile("класс/Аня.txt.old"), "12abc\r\n6\r\n");
    EXPECT_EQ(readFile("класс/Аня.txt"), "0\r\n6\r\n");
    EXPECT_EQ(readFile("класс/Яна.txt"), "0\r\n6\r\n");
}

TEST_F(ClassGame, ADamagedListIsToldOnceAndTheChildrenInItStillPlay) {
    writeFile("класс/список.tsv", "1\tАня\r\n1\tCON\r\n");
    ASSERT_TRUE(game.start());
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_THAT(view.errors[0], HasSubstr(shownPath("«класс/список.tsv»")));
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня"}));
}

TEST_F(ClassGame, ChildrenTakeTurnsAndEachKeepsTheirOwnProgressAndHistory) {
    makeClass();
    writeFile("класс/Петя.txt", "4\r\n8\r\n");
    ASSERT_TRUE(game.start());

    game.childClick(2); // Петя
    EXPECT_EQ(game.state().child, 2);
    EXPECT_EQ(game.state().score, 4);
    EXPECT_EQ(game.state().exposure, 8);
    EXPECT_TRUE(view.classShown.back().empty()); // the grid put away
    EXPECT_TRUE(view.shown(Ctl::LevelSwatch1));
    EXPECT_TRUE(view.shown(Ctl::ChangePlayerButton));
    game.click(swatch(1));
    EXPECT_TRUE(view.shown(Ctl::ChangePlayerButton)); // the level chosen, the round not yet begun
    playToBoard({3});
    EXPECT_FALSE(view.shown(Ctl::ChangePlayerButton)); // never in the middle of a round
    game.slotClicked(slotOf(3));
    EXPECT_TRUE(view.shown(Ctl::ChangePlayerButton)); // between rounds

    game.click(Ctl::ChangePlayerButton);
    EXPECT_EQ(readFile("класс/Петя.txt"), "5\r\n8\r\n");
    EXPECT_EQ(game.state().child, 0);
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня", "Петя", "Яна"}));
    for (Ctl c : {Ctl::LevelSwatch1, Ctl::NextPicture, Ctl::ScoreLabel, Ctl::ChangePlayerButton,
                  Ctl::Sticker1, Ctl::Slot1})
        EXPECT_FALSE(view.shown(c)) << indexOf(c);

    game.childClick(1); // Аня, new: the default exposure
    EXPECT_EQ(game.state().score, 0);
    EXPECT_EQ(game.state().exposure, 6);
    game.click(swatch(1));
    playRound(5);
    game.click(Ctl::NextPicture);
    playRound(7);
    game.exitClicked(); // leaving saves the child as it saves the girl
    EXPECT_TRUE(view.closed);
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.questions, Strings({kExitQuestion}));

    EXPECT_EQ(readFile("класс/Аня.txt"), "2\r\n6\r\n");
    EXPECT_EQ(readFile("класс/Петя.txt"), "5\r\n8\r\n");
    EXPECT_EQ(readFile("класс/Петя-history.csv"),
              kHistoryHeader + "2024-03-05T17:40:09+03:00,Петя,1,8,w3,,,,,1,0,да,5\r\n");
    EXPECT_EQ(readFile("класс/Аня-history.csv"), kHistoryHeader +
                                                     "2024-03-05T17:41:09+03:00,Аня,1,6,w5,,,,,1,0,да,1\r\n"
                                                     "2024-03-05T17:42:09+03:00,Аня,1,6,w7,,,,,1,0,да,2\r\n");
    EXPECT_FALSE(exists("Ki.txt"));
    EXPECT_FALSE(exists("класс/Яна.txt"));
}

// The girl, who played here before the class was made and was kept beside it, is a cell after the
// children with her medallion, and plays into Ki.txt and Ki-history.csv as at home. The boy shows
// only once he has a history; a player who never played here is not shown.
TEST_F(ClassGame, HomePlayersKeptBesideTheClassAreCellsAfterItAndPlayIntoTheirOwnFiles) {
    makeClass();
    writeFile("Ki.txt", "18\r\n5\r\n");
    ASSERT_TRUE(game.start());
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня", "Петя", "Яна", "Девочка"}));
    const auto girlsCell = view.classShown.back()[3];
    ASSERT_NE(girlsCell.picture, nullptr);
    EXPECT_EQ(static_cast<const FakePicture&>(*girlsCell.picture).bytes, "the girl's medallion");
    EXPECT_FALSE(view.shown(Ctl::GirlPicture)); // her medallion is in the grid, not in its own place
    game.childClick(5);                         // past the cells: nothing
    EXPECT_EQ(view.classShown.size(), 1u);

    game.childClick(4);
    EXPECT_EQ(game.state().profile, 1);
    EXPECT_EQ(game.state().child, 0);
    EXPECT_EQ(game.state().score, 18);
    EXPECT_EQ(game.state().exposure, 5);
    EXPECT_EQ(view.childInPlay.name, "Девочка");
    EXPECT_EQ(view.childInPlay.picture, girlsCell.picture);
    game.click(swatch(1));
    playRound(3);
    writeFile("Tu-history.csv", kHistoryHeader); // the boy played meanwhile, at the other computer
    game.click(Ctl::ChangePlayerButton);
    EXPECT_EQ(readFile("Ki.txt"), "19\r\n5\r\n");
    EXPECT_EQ(readFile("Ki-history.csv"),
              kHistoryHeader + "2024-03-05T17:40:09+03:00,Ki,1,5,w3,,,,,1,0,да,19\r\n");
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня", "Петя", "Яна", "Девочка", "Мальчик"}));
    EXPECT_EQ(static_cast<const FakePicture&>(*view.classShown.back()[4].picture).bytes,
              "the boy's medallion");

    game.childClick(5); // the boy, no progress yet: his own default exposure
    EXPECT_EQ(game.state().profile, 2);
    EXPECT_EQ(game.state().exposure, 8);
    game.exitClicked();
    EXPECT_EQ(readFile("Tu.txt"), "0\r\n8\r\n");
    EXPECT_FALSE(exists("класс/Девочка.txt"));
    EXPECT_FALSE(exists("класс/Мальчик.txt"));
    EXPECT_TRUE(view.errors.empty());
}

// Taken into the class in the grown-ups' window, the girl plays on as that child: her score,
// exposure, «Авто» and history continue under the new name, and she is no longer a cell of her own.
TEST_F(ClassGame, AGirlTakenIntoTheClassPlaysOnUnderHerNewName) {
    makeClass();
    writeFile("Ki.txt", "18\r\n5\r\n");
    writeFile("Ki-pace.txt", "авто\r\n");
    writeFile("Ki-history.csv", kHistoryHeader + "2024-03-04T10:00:00+03:00,Ki,1,5,w9,,,,,1,0,да,18\r\n");
    ClassList list(files);
    ASSERT_EQ(list.load(), "");
    ASSERT_TRUE(list.takeIn(players()[0], "Маша").done());
    ASSERT_TRUE(game.start());
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня", "Маша", "Петя", "Яна"}));
    game.childClick(2);
    EXPECT_EQ(game.state().score, 18);
    EXPECT_EQ(game.state().exposure, 5);
    EXPECT_TRUE(game.state().autoPace);
    game.click(swatch(1));
    playRound(3);
    game.exitClicked();
    EXPECT_THAT(readFile("класс/Маша.txt"), ::testing::StartsWith("19\r\n"));
    EXPECT_EQ(readFile("класс/Маша-history.csv"),
              kHistoryHeader + "2024-03-04T10:00:00+03:00,Ki,1,5,w9,,,,,1,0,да,18\r\n"
                               "2024-03-05T17:40:09+03:00,Маша,1,5,w3,,,,,1,0,да,19,авто\r\n");
    EXPECT_FALSE(exists("Ki.txt"));
    EXPECT_FALSE(exists("Ki-history.csv"));
}

// Saving fails as at the exit: the same box, then «stay or go on without saving», Enter staying.
TEST_F(ClassGame, AFailedSaveAtTheChangeOfPlayerIsToldAndTheChildMayStay) {
    struct FullDisk : ForwardingFiles {
        using ForwardingFiles::ForwardingFiles;
        std::error_code replace(const std::string&, std::string_view) override {
            return std::make_error_code(std::errc::no_space_on_device);
        }
    } full(files);
    Game onFullDisk{view, clock, random, full, wallClock};
    makeClass();
    writeFile("класс/Аня.txt", "9\r\n6\r\n");
    ASSERT_TRUE(onFullDisk.start());
    onFullDisk.childClick(1);
    onFullDisk.click(swatch(1));

    view.answers = {false};
    onFullDisk.click(Ctl::ChangePlayerButton);
    EXPECT_EQ(onFullDisk.state().child, 1); // stayed
    EXPECT_TRUE(view.shown(Ctl::StartPicture));
    view.answers = {true};
    onFullDisk.click(Ctl::ChangePlayerButton);

    EXPECT_EQ(view.questions, Strings({kTurnUnsavedQuestion, kTurnUnsavedQuestion}));
    EXPECT_EQ(view.defaults, std::vector<View::Answer>({View::Answer::No, View::Answer::No}));
    ASSERT_EQ(view.errors.size(), 2u);
    EXPECT_EQ(view.errors[0],
              "Файл «" + shownPath("класс/Аня.txt") + "»: прогресс не сохранён (диск заполнен).");
    EXPECT_EQ(onFullDisk.state().child, 0);
    EXPECT_EQ(namesShown().size(), 3u);
    EXPECT_EQ(readFile("класс/Аня.txt"), "9\r\n6\r\n");
}

// The teacher adds a child in the grown-ups' window while the game runs: the next turn shows them.
TEST_F(ClassGame, AChildAddedMeanwhileJoinsAtTheNextTurn) {
    makeClass();
    ASSERT_TRUE(game.start());
    game.childClick(1);
    ClassList list(files);
    ASSERT_EQ(list.load(), "");
    ASSERT_TRUE(list.add("Борис").done());
    game.click(Ctl::ChangePlayerButton);
    EXPECT_EQ(namesShown(), std::vector<std::string>({"Аня", "Борис", "Петя", "Яна"}));
    game.childClick(2);
    game.exitClicked();
    EXPECT_EQ(readFile("класс/Борис.txt"), "0\r\n6\r\n");
}

// At home the girl and the boy take turns the same way: an addition to the game as it was.
TEST_F(ClassGame, AtHomeTheGirlAndTheBoyTakeTurnsToo) {
    writeFile("Ki.txt", "10\r\n4\r\n");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    EXPECT_TRUE(view.shown(Ctl::Sticker2));
    game.click(swatch(1));
    playRound(2);
    game.click(Ctl::ChangePlayerButton);
    EXPECT_EQ(readFile("Ki.txt"), "11\r\n4\r\n");
    EXPECT_TRUE(view.shown(Ctl::GirlPicture));
    EXPECT_TRUE(view.shown(Ctl::BoyPicture));
    EXPECT_FALSE(view.shown(Ctl::Sticker2)); // her stickers go with her
    EXPECT_TRUE(view.classShown.empty());
    EXPECT_EQ(view.childInPlay.name, ""); // the medallions show who plays at home

    game.boyClicked();
    EXPECT_EQ(game.state().score, 0);
    EXPECT_EQ(game.state().exposure, 8);
    EXPECT_FALSE(view.shown(Ctl::GirlPicture));
    game.click(swatch(1));
    playRound(4);
    game.exitClicked();
    EXPECT_EQ(readFile("Tu.txt"), "1\r\n8\r\n");
    EXPECT_EQ(readFile("Ki.txt"), "11\r\n4\r\n");
    EXPECT_THAT(readFile("Tu-history.csv"), HasSubstr(",Tu,1,8,w4,"));
}

} // namespace
