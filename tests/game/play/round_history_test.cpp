// The players' round history as a game records it: what a game leaves in it, how a failed write
// waits for the next one, and how a damaged file is appended to without losing a byte.
#include "game_fixture.h"
#include "history.h"
#include "progress.h"

using namespace vext;
using namespace vext::test;
namespace fs = std::filesystem;

namespace {

const std::string kLine1 = "2024-03-05T17:40:09+03:00,Ki,2,6,w3,w4,,,,2,0,да,1\r\n";
// A wrong click came first, so both words were found after it.
const std::string kLine2 = "2024-03-05T17:41:09+03:00,Ki,2,6,w5,w6,,,,2,1,нет,1,не прочитано: 1 2\r\n";

// Plays one round of the ready level to its end: the given words, the wrong clicks first.
void playRound(GameWorld& t, std::initializer_list<int> words, int wrongClicks = 0) {
    t.playToBoard(words);
    for (int k = 1; k <= 12 && wrongClicks > 0; ++k)
        if (!t.game.state().shownSet.contains(t.game.state().slotWord[static_cast<std::size_t>(k)])) {
            t.game.slotClicked(k);
            --wrongClicks;
        }
    for (int w : words) t.game.slotClicked(t.slotOf(w));
    t.game.nextClicked();
}

} // namespace

using RoundHistory = GameTest;

// A faultless round and one with a miss are kept; a round whose picture is missing (its words were
// never shown) and a round left at exit are not.
TEST_F(RoundHistory, AGameLeavesOneLinePerSettledRoundAndTheProgressFileAsBefore) {
    startAtLevel(2);
    playRound(*this, {3, 4});
    playRound(*this, {5, 6}, 1);
    remove("subjects/w7.bmp");
    random.queueWords({7, 8});
    game.startClicked();
    ASSERT_EQ(view.errors.size(), 1u); // the missing picture, told at once as before
    game.nextClicked();
    playToBoard({9, 10});
    game.slotClicked(slotOf(9));
    game.exitClicked();

    EXPECT_TRUE(view.closed);
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(readFile("Ki-history.csv"), kHistoryHeader + kLine1 + kLine2);
    EXPECT_EQ(readFile("Ki.txt"), "1\r\n6\r\n");
    EXPECT_FALSE(exists("Tu-history.csv"));
}

TEST_F(RoundHistory, TheBoysRoundsGoIntoHisOwnHistory) {
    EXPECT_TRUE(game.start());
    writeFile("Tu.txt", "40\r\n8\r\n");
    game.boyClicked();
    game.click(swatch(1));
    playRound(*this, {12}, 2);
    EXPECT_EQ(readFile("Tu-history.csv"),
              kHistoryHeader + "2024-03-05T17:40:09+03:00,Tu,1,8,w12,,,,,1,2,нет,40,не прочитано: 1\r\n");
    EXPECT_FALSE(exists("Ki-history.csv"));
}

// While the history cannot be written the child plays on undisturbed; the next append that can
// write carries the lines that waited, in order, and nothing is said at exit.
TEST_F(RoundHistory, LinesThatCouldNotBeWrittenGoWithTheNextAppend) {
    fs::create_directories(fsPath("Ki-history.csv"));
    startAtLevel(2);
    playRound(*this, {3, 4});
    playRound(*this, {5, 6}, 1);
    EXPECT_TRUE(view.errors.empty());
    remove("Ki-history.csv");
    playRound(*this, {1, 2});
    game.exitClicked();
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(readFile("Ki-history.csv"),
              kHistoryHeader + kLine1 + kLine2 + "2024-03-05T17:42:09+03:00,Ki,2,6,w1,w2,,,,2,0,да,2\r\n");
}

TEST_F(RoundHistory, AHistoryStillUnwritableAtExitIsToldOnceAfterTheScoreIsSaved) {
    fs::create_directories(fsPath("Ki-history.csv"));
    startAtLevel(2);
    playRound(*this, {3, 4});
    playRound(*this, {5, 6});
    EXPECT_TRUE(view.errors.empty());
    game.exitClicked();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_THAT(view.errors[0], HasSubstr("«Ki-history.csv»"));
    EXPECT_THAT(view.errors[0], HasSubstr("не записано в историю раундов этой игры: 2 ("));
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(readFile("Ki.txt"), "2\r\n6\r\n");
}

// The history's box comes in the exit's flow: after the save's own box, and only once the player
// does leave.
TEST_F(RoundHistory, TheHistorysBoxFollowsAFailedSaveAndOnlyWhenThePlayerLeaves) {
    fs::create_directories(fsPath("Ki-history.csv"));
    fs::create_directories(fsPath("Ki.txt.new") / "inside"); // the progress cannot be saved either
    startAtLevel(2);
    playRound(*this, {3, 4});
    view.answers = {true, false}; // leave? yes; leave without saving? no
    game.exitClicked();
    EXPECT_FALSE(view.closed);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_THAT(view.errors[0], HasSubstr("«Ki.txt»"));
    view.answers = {true, true}; // and again, leaving this time
    game.exitClicked();
    EXPECT_TRUE(view.closed);
    ASSERT_EQ(view.errors.size(), 3u);
    EXPECT_THAT(view.errors[1], HasSubstr("«Ki.txt»"));
    EXPECT_THAT(view.errors[2], HasSubstr("«Ki-history.csv»: не записано в историю раундов этой игры: 1 ("));
}

// The game only appends: a torn last line stays as it is, and the new line starts on a line of its
// own; a file emptied by someone gets its header again.
TEST_F(RoundHistory, AppendingToADamagedHistoryKeepsEveryByteAndStartsAFreshLine) {
    const std::string good = "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,1\r\n";
    struct Case {
        const char* name;
        std::string before, between;
        int damaged;
    };
    for (const Case& c :
         {Case{"torn", kHistoryHeader + good + "2024-03-01T10:0", "\n", 1},
          Case{"torn inside a quote", kHistoryHeader + "2024-03-01T10:00:00+03:00,Ki,1,8,\"ко", "\n", 1},
          Case{"garbage without a header", std::string("\0\xFF\x01zzz", 6), "\n", 1},
          Case{"ends with CR", kHistoryHeader + good + "\r", "\n", 0},
          Case{"whole", kHistoryHeader + good, "", 0}, Case{"empty", "", kHistoryHeader, 0}}) {
        SCOPED_TRACE(c.name);
        GameWorld t;
        t.writeFile("Ki-history.csv", c.before);
        t.startAtLevel(2);
        playRound(t, {3, 4});
        EXPECT_EQ(t.readFile("Ki-history.csv"), c.before + c.between + kLine1);
        const HistoryRead read = parseHistory(t.readFile("Ki-history.csv"));
        ASSERT_FALSE(read.rounds.empty());
        EXPECT_EQ(read.rounds.back().words, Strings({"w3", "w4"}));
        EXPECT_EQ(read.damagedLines, c.damaged);
    }
}
