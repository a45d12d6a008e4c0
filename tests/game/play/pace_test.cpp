// The automatic pace («Авто»): the staircase, the button that shows it, the hint of the next level,
// leaving it by a number, the setting kept beside the progress file, and its rounds in the history
// (read back by formats/history_test.cpp, charted by report/report_test.cpp).
#include "game_fixture.h"
#include "history.h"
#include "pace.h"

using namespace vext;
using namespace vext::test;

namespace {

// Runs of rounds from a start: 'f' a faultless round, 'm' one with a wrong click.
struct StairCase {
    int from;
    const char* rounds;
    std::vector<int> exposures; // the next round's exposure after each round
    int hintAfter = 0;          // the round (from 1) after which the next level is hinted; 0: none
};

TEST(Staircase, ThreeFaultlessRoundsShortenAMissLengthensWithinOneAndTwelveSeconds) {
    const StairCase cases[] = {
        {6, "fff", {6, 6, 5}},
        {6, "ffffff", {6, 6, 5, 5, 5, 4}},
        {6, "ffmfff", {6, 6, 7, 7, 7, 6}}, // a miss breaks the run and steps up
        {8, "fffffffff", {8, 8, 7, 7, 7, 6, 6, 6, 5}},
        {12, "mm", {12, 12}}, // the ceiling
        {10, "m", {12}},
        {3, "ffffff", {3, 3, 2, 2, 2, 1}, 6}, // 2 s with a faultless run: the hint, and 1 s
        {1, "fffm", {1, 1, 1, 2}, 3},         // the floor: 1 s stays, and hints again
        {2, "fffffm", {2, 2, 1, 1, 1, 2}, 3},
        {9, "fffm", {9, 9, 8, 10}}, // between steps (a file written by hand)
        {40, "fff", {40, 40, 12}},  // above the ceiling
        {40, "m", {12}},
    };
    for (const StairCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.rounds);
        Pace pace{c.from, 0};
        std::vector<int> seen;
        int hintAfter = 0;
        for (const char* r = c.rounds; *r; ++r) {
            const PaceAfterRound after = afterRound(pace, *r == 'f');
            if (after.hintNextLevel) hintAfter = static_cast<int>(r - c.rounds) + 1;
            pace = after.next;
            seen.push_back(pace.exposure);
        }
        EXPECT_EQ(seen, c.exposures);
        EXPECT_EQ(hintAfter, c.hintAfter);
    }
}

TEST(PaceFile, NamedAfterTheProgressFileAndReadBackAsWritten) {
    EXPECT_EQ(paceFileOf("Ki.txt"), "Ki-pace.txt");
    EXPECT_EQ(paceFileOf("класс/Маша.txt"), "класс/Маша-pace.txt");
    EXPECT_TRUE(automaticIn(formatPaceFile(true)));
    EXPECT_FALSE(automaticIn(formatPaceFile(false)));
    for (const char* bytes : {"авто",
                              "\xEF\xBB\xBF"
                              "Авто \r\n",
                              "  авто\n"})
        EXPECT_TRUE(automaticIn(bytes));
    for (const char* bytes : {"", "вручную\r\n", "авто2", "1\r\n", "\xE0\xE2\xF2\xEE"}) // the last: CP1251
        EXPECT_FALSE(automaticIn(bytes)) << bytes;
}

using AutomaticPace = GameTest;

// Plays one round of level 1 with word w; a wrong click first when missed.
void playRound(GameWorld& t, int w, bool missed) {
    t.playToBoard({w});
    if (missed) t.game.slotClicked(t.wrongSlot());
    t.game.slotClicked(t.slotOf(w));
    t.game.nextClicked();
}

TEST_F(AutomaticPace, FollowsTheChildShowsItsSecondsAndLeavesForANumber) {
    startAtLevel(1, "0\r\n6\r\n");
    EXPECT_FALSE(view.isPressed(Ctl::AutoButton));
    EXPECT_EQ(view.textOf(Ctl::AutoButton), "Авто");
    EXPECT_TRUE(view.isPressed(Ctl::ExposureButton2)); // "6"

    game.click(Ctl::AutoButton);
    EXPECT_TRUE(view.isPressed(Ctl::AutoButton));
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(view.isPressed(speedButton(n))) << n;
    EXPECT_EQ(view.textOf(Ctl::AutoButton), "Авто 6");

    for (int w : {3, 4, 5}) playRound(*this, w, false);
    EXPECT_EQ(game.state().exposure, 5);
    EXPECT_EQ(view.textOf(Ctl::AutoButton), "Авто 5");
    EXPECT_TRUE(view.shown(Ctl::AutoButton));
    // The next round is shown for the new time.
    random.queueWords({6});
    game.startClicked();
    EXPECT_EQ(view.exposureTimerMs, 5000);
    EXPECT_FALSE(view.shown(Ctl::AutoButton)); // hidden with the numbers during the round
    clock.advance(5000);
    game.exposureEnded();
    game.slotClicked(wrongSlot());
    game.slotClicked(slotOf(6));
    game.nextClicked();
    EXPECT_EQ(game.state().exposure, 6);
    EXPECT_EQ(view.textOf(Ctl::AutoButton), "Авто 6");

    // A number fixes its time: the rounds no longer move it.
    game.click(Ctl::ExposureButton3); // "8"
    EXPECT_FALSE(view.isPressed(Ctl::AutoButton));
    EXPECT_EQ(view.textOf(Ctl::AutoButton), "Авто");
    for (int w : {7, 8, 9, 10}) playRound(*this, w, false);
    playRound(*this, 11, true);
    EXPECT_EQ(game.state().exposure, 8);
    EXPECT_TRUE(view.isPressed(Ctl::ExposureButton3));

    // «Авто» again starts a fresh run from the time in force.
    game.click(Ctl::AutoButton);
    playRound(*this, 12, false);
    playRound(*this, 13, false);
    EXPECT_EQ(game.state().exposure, 8);
    playRound(*this, 14, false);
    EXPECT_EQ(game.state().exposure, 7);
    EXPECT_TRUE(view.errors.empty());
}

// Kept beside the progress file, written only when it changed; the progress file keeps its format,
// with 1 s on its second line read back as any other time.
TEST_F(AutomaticPace, TheChoiceIsKeptBesideTheProgressFileWhichKeepsItsFormat) {
    startAtLevel(1, "7\r\n2\r\n");
    game.click(Ctl::AutoButton);
    for (int w : {3, 4, 5}) playRound(*this, w, false);
    EXPECT_EQ(game.state().exposure, 1);
    view.answer = true;
    game.exitClicked();
    EXPECT_EQ(readFile("Ki.txt"), "10\r\n1\r\n");
    EXPECT_EQ(readFile("Ki-pace.txt"), "авто\r\n");

    GameWorld next;
    next.writeFile("Ki.txt", readFile("Ki.txt"));
    next.writeFile("Ki-pace.txt", readFile("Ki-pace.txt"));
    next.startAtLevel(1);
    EXPECT_EQ(next.game.state().exposure, 1);
    EXPECT_TRUE(next.view.isPressed(Ctl::AutoButton));
    EXPECT_EQ(next.view.textOf(Ctl::AutoButton), "Авто 1");
    playRound(next, 3, true);
    EXPECT_EQ(next.game.state().exposure, 2);
    next.game.click(Ctl::ExposureButton1); // "4": leaves «Авто», which is kept so
    next.view.answer = true;
    next.game.exitClicked();
    EXPECT_EQ(next.readFile("Ki.txt"), "10\r\n4\r\n");
    EXPECT_EQ(next.readFile("Ki-pace.txt"), "вручную\r\n");
    EXPECT_TRUE(next.view.errors.empty());
}

TEST_F(AutomaticPace, APlayerWhoNeverPressesItGetsNoFileAndAnUnknownOneIsLeftAlone) {
    startAtLevel(1, "3\r\n6\r\n");
    writeFile("Tu-pace.txt", "авто\r\n"); // the boy's, not the girl's
    playRound(*this, 3, false);
    view.answer = true;
    game.exitClicked();
    EXPECT_FALSE(exists("Ki-pace.txt"));

    GameWorld other;
    other.writeFile("Ki-pace.txt", "что-то своё\r\n");
    other.startAtLevel(1, "3\r\n6\r\n");
    EXPECT_FALSE(other.view.isPressed(Ctl::AutoButton));
    other.view.answer = true;
    other.game.exitClicked();
    EXPECT_EQ(other.readFile("Ki-pace.txt"), "что-то своё\r\n");
}

TEST_F(AutomaticPace, AFailedSaveOfTheChoiceIsToldOnceNamingItsFile) {
    startAtLevel(1, "3\r\n6\r\n");
    game.click(Ctl::AutoButton);
    std::filesystem::create_directories(fsPath("Ki-pace.txt.new/inside")); // blocks the write beside
    view.answers = {true, true};                                           // leave; leave unsaved
    game.exitClicked();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_THAT(view.errors[0], HasSubstr("Ki-pace.txt"));
    EXPECT_THAT(view.errors[0], HasSubstr("«Авто»"));
    EXPECT_TRUE(view.closed);
}

// At 2 s or less, a faultless run marks the next level's bar after «Далее»; the level changes only
// when it is clicked, and the next round without the click is played at the old level.
TEST_F(AutomaticPace, AFaultlessRunAtTheShortestTimesHintsTheNextLevel) {
    startAtLevel(2, "0\r\n2\r\n");
    game.click(Ctl::AutoButton);
    playToBoard({3, 4});
    game.slotClicked(slotOf(3));
    game.slotClicked(slotOf(4));
    game.nextClicked();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(view.shown(Ctl::LevelSwatch3));
        playToBoard({5 + 2 * round, 6 + 2 * round});
        game.slotClicked(slotOf(5 + 2 * round));
        game.slotClicked(slotOf(6 + 2 * round));
        game.nextClicked();
    }
    EXPECT_EQ(game.state().exposure, 1);
    EXPECT_TRUE(view.shown(Ctl::LevelSwatch3));
    EXPECT_EQ(view.textOf(Ctl::LevelSwatch3), "Попробуй 3 слова!");
    for (Ctl other : {Ctl::LevelSwatch1, Ctl::LevelSwatch2, Ctl::LevelSwatch4, Ctl::LevelSwatch5})
        EXPECT_FALSE(view.shown(other));
    EXPECT_EQ(game.state().level, 2);

    // Not taken: gone with the next round, which has two words.
    playToBoard({20, 21});
    EXPECT_FALSE(view.shown(Ctl::LevelSwatch3));
    EXPECT_EQ(game.state().level, 2);
    game.slotClicked(slotOf(20));
    game.slotClicked(slotOf(21));
    game.nextClicked();

    // Three more at 1 s hint again; taken, the next round has three words and a frame of three.
    for (int w : {30, 40}) {
        playToBoard({w, w + 1});
        game.slotClicked(slotOf(w));
        game.slotClicked(slotOf(w + 1));
        game.nextClicked();
    }
    ASSERT_TRUE(view.shown(Ctl::LevelSwatch3));
    view.rects.clear();
    game.click(Ctl::LevelSwatch3);
    EXPECT_EQ(game.state().level, 3);
    EXPECT_FALSE(view.shown(Ctl::LevelSwatch3));
    EXPECT_TRUE(view.shown(Ctl::StartPicture));
    ASSERT_FALSE(view.rects.empty());
    EXPECT_EQ(view.rects.back(), (SurfaceRect{colour::silver, colour::green, 340, 2, 490, 52}));
    random.queueWords({50, 51, 52});
    game.startClicked();
    EXPECT_EQ(view.textOf(Ctl::WordBox3), "w50, w51, w52");
    EXPECT_EQ(view.exposureTimerMs, 1000);
}

TEST_F(AutomaticPace, ItsRoundsAreMarkedInTheHistoryAndTheOthersWrittenAsBefore) {
    startAtLevel(1, "0\r\n6\r\n");
    playRound(*this, 3, false);
    game.click(Ctl::AutoButton);
    playRound(*this, 4, true);
    const HistoryRead read = parseHistory(readFile("Ki-history.csv"));
    ASSERT_EQ(read.rounds.size(), 2u);
    EXPECT_FALSE(read.rounds[0].automatic);
    EXPECT_TRUE(read.rounds[1].automatic);
    EXPECT_EQ(read.rounds[1].exposure, 6); // the time the round was played at, not the next one
    const std::string bytes = readFile("Ki-history.csv");
    EXPECT_NE(bytes.find(",w3,,,,,1,0,да,1\r\n2024"), std::string::npos) << bytes; // as before «Авто»
    EXPECT_TRUE(bytes.ends_with(",w4,,,,,1,1,нет,1,авто,не прочитано: 1\r\n")) << bytes;
}

} // namespace
