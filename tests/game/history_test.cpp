// The players' round history: what a game leaves in it, how a failed write waits for the next one,
// and how damaged files are read around and appended to without losing a byte.
#include "game_fixture.h"
#include "history.h"
#include "progress.h"

using namespace vext;
using namespace vext::test;
namespace fs = std::filesystem;

namespace {

const std::string kLine1 = "2024-03-05T17:40:09+03:00,Ki,2,6,w3,w4,,,,2,0,да,1\r\n";
const std::string kLine2 = "2024-03-05T17:41:09+03:00,Ki,2,6,w5,w6,,,,2,1,нет,1\r\n";

// Plays one round of the ready level to its end: the given words, the wrong clicks first.
void playRound(GameWorld& t, std::initializer_list<int> words, int wrongClicks = 0) {
    t.playToBoard(words);
    for (int k = 1; k <= 12 && wrongClicks > 0; ++k)
        if (!t.game.state().ShownSet.contains(t.game.state().SlotWord[static_cast<std::size_t>(k)])) {
            t.game.ImgClick(k);
            --wrongClicks;
        }
    for (int w : words) t.game.ImgClick(t.slotOf(w));
    t.game.ImgContinClick();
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
    game.ImgVperiodClick();
    ASSERT_EQ(view.errors.size(), 1u); // the missing picture, told at once as before
    game.ImgContinClick();
    playToBoard({9, 10});
    game.ImgClick(slotOf(9));
    game.BitBExitClick();

    EXPECT_TRUE(view.closed);
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(readFile("Ki-history.csv"), kHistoryHeader + kLine1 + kLine2);
    EXPECT_EQ(readFile("Ki.txt"), "1\r\n6\r\n");
    EXPECT_FALSE(exists("Tu-history.csv"));
}

TEST_F(RoundHistory, TheBoysRoundsGoIntoHisOwnHistory) {
    EXPECT_TRUE(game.FormCreate());
    writeFile("Tu.txt", "40\r\n8\r\n");
    game.imgGam2Click();
    game.click(swatch(1));
    playRound(*this, {12}, 2);
    EXPECT_EQ(readFile("Tu-history.csv"),
              kHistoryHeader + "2024-03-05T17:40:09+03:00,Tu,1,8,w12,,,,,1,2,нет,40\r\n");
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
    game.BitBExitClick();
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
    game.BitBExitClick();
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
    game.BitBExitClick();
    EXPECT_FALSE(view.closed);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_THAT(view.errors[0], HasSubstr("«Ki.txt»"));
    view.answers = {true, true}; // and again, leaving this time
    game.BitBExitClick();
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

TEST(HistoryLine, WordsWithCommasAndQuotesComeBackAsTheyWere) {
    RoundLine r{"2024-12-31T23:59:59-03:30",
                "Ki",
                5,
                12,
                {"ёж, ёлка", "\"кот\"", ",", "\"", "a\"\"b"},
                5,
                3,
                false,
                0};
    const std::string line = formatRoundLine(r);
    EXPECT_EQ(
        line,
        "2024-12-31T23:59:59-03:30,Ki,5,12,\"ёж, ёлка\",\"\"\"кот\"\"\",\",\",\"\"\"\",\"a\"\"\"\"b\",5,3,"
        "нет,0\r\n");
    const HistoryRead read = parseHistory(kHistoryHeader + line);
    ASSERT_EQ(read.rounds.size(), 1u);
    EXPECT_EQ(read.rounds[0], r);
    EXPECT_EQ(read.damagedLines, 0);
    // A line break in a word cannot break the record.
    r.words = {"два\r\nслова", "x", "y", "z", "w"};
    const HistoryRead broken = parseHistory(formatRoundLine(r));
    ASSERT_EQ(broken.rounds.size(), 1u);
    EXPECT_EQ(broken.rounds[0].words[0], "два  слова");
}

TEST(HistoryLine, LocalTimeIsWrittenWithItsOffset) {
    EXPECT_EQ(isoTime({2024, 3, 5, 7, 4, 9, 180}), "2024-03-05T07:04:09+03:00");
    EXPECT_EQ(isoTime({1999, 12, 31, 23, 59, 59, -210}), "1999-12-31T23:59:59-03:30");
    EXPECT_EQ(isoTime({2024, 1, 1, 0, 0, 0, 0}), "2024-01-01T00:00:00+00:00");
    EXPECT_EQ(SystemWallClock::daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(SystemWallClock::daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(SystemWallClock::daysFromCivil(1969, 12, 31), -1);
    // The system's reading is a real date with an offset that some time zone has.
    const LocalTime now = SystemWallClock().now();
    EXPECT_GE(now.year, 2024);
    EXPECT_LE(std::abs(now.utcOffsetMinutes), 14 * 60);
    EXPECT_EQ(now.utcOffsetMinutes % 15, 0);
}

// Every line that is not a whole round is stepped over and counted; the rest are read.
TEST(HistoryRead, DamagedLinesAreSteppedOverAndCounted) {
    const std::string good = "2024-03-01T10:00:00+03:00,Ki,2,8,кот,дом,,,,2,0,да,1";
    const std::string other = "2024-03-01T10:01:00+03:00,Ki,1,6,лук,,,,,1,1,нет,1";
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t rounds;
        int damaged;
    };
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"header only", kHistoryHeader, 0, 0},
        {"no byte order mark, LF only", kHistoryHeader.substr(3) + good + "\n" + other + "\n", 2, 0},
        {"blank lines", "\n\r\n" + good + "\n\n", 1, 0},
        {"binary garbage", std::string("\0\0\xFF\xFE,,,,,,,,,,,,\n\x80\x81", 19) + "\n" + good + "\n", 1, 2},
        {"torn last line", good + "\r\n" + good.substr(0, 20), 1, 1},
        // A score cut short (12 of 123) at the end of the file looks whole, but has no line end.
        {"cut inside the last score", other + "\r\n" + good + "23\r\n" + good + "2", 2, 1},
        {"open quote does not swallow the lines after it",
         "2024-03-01T10:00:00+03:00,Ki,1,8,\"кот\r\n" + other + "\n", 1, 1},
        {"stray quote", "2024-03-01T10:00:00+03:00,Ki,1,8,к\"от,,,,,1,0,да,1\n" + other + "\n", 1, 1},
        {"text after a closing quote",
         "2024-03-01T10:00:00+03:00,Ki,1,8,\"кот\"x,,,,,1,0,да,1\n" + other + "\n", 1, 1},
        {"twelve fields", "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да\n", 0, 1},
        {"fourteen fields", good + ",1" + "\n", 0, 1},
        {"level 0", "2024-03-01T10:00:00+03:00,Ki,0,8,,,,,,0,0,да,1\n", 0, 1},
        {"level 6", "2024-03-01T10:00:00+03:00,Ki,6,8,а,б,в,г,д,5,0,да,1\n", 0, 1},
        {"exposure 0", "2024-03-01T10:00:00+03:00,Ki,1,0,кот,,,,,1,0,да,1\n", 0, 1},
        {"words fewer than the level", "2024-03-01T10:00:00+03:00,Ki,2,8,кот,,,,,2,0,да,1\n", 0, 1},
        {"words more than the level", "2024-03-01T10:00:00+03:00,Ki,1,8,кот,дом,,,,1,0,да,1\n", 0, 1},
        {"more hits than words", "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,2,0,да,1\n", 0, 1},
        {"negative score", "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,-1\n", 0, 1},
        {"huge score", "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,99999999999999999999\n", 0, 1},
        {"not yes or no", "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,yes,1\n", 0, 1},
        {"month 13", "2024-13-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,1\n", 0, 1},
        {"hour 25", "2024-03-01T25:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,1\n", 0, 1},
        {"no offset", "2024-03-01T10:00:00,Ki,1,8,кот,,,,,1,0,да,1\n", 0, 1},
        {"UTC", "2024-03-01T10:00:00Z,Ki,1,8,кот,,,,,1,0,да,1\n", 1, 0},
        {"a megabyte on one line", std::string(1 << 20, 'a') + "\n" + good + "\n", 1, 1},
        // A write cut short and done again whole: the cut copy is the same round, not another.
        {"cut in the last field, written again", other + "\n" + good + "\n" + good + "2\n", 2, 0},
        {"cut mid-line, written again", other + "\n" + good.substr(0, 30) + "\n" + good + "\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryRead read = parseHistory(c.bytes);
        EXPECT_EQ(read.rounds.size(), c.rounds);
        EXPECT_EQ(read.damagedLines, c.damaged);
    }
    const HistoryRead retried = parseHistory(good + "\n" + good + "2\n");
    ASSERT_EQ(retried.rounds.size(), 1u);
    EXPECT_EQ(retried.rounds[0].score, 12);
}

// A spreadsheet would take a word that starts like a formula for one (=A1 shows as «Время»): such a
// word is written as text and read back by the game as it was.
TEST(HistoryLine, WordsThatLookLikeFormulasAreWrittenAsTextAndReadBackAsTheyWere) {
    const RoundLine r{
        "2024-12-31T23:59:59+03:00", "Ki", 5, 12, {"=1+1", "+7", "-кот", "@A1", "'=A1"}, 5, 0, true, 1};
    const std::string line = formatRoundLine(r);
    EXPECT_EQ(
        line,
        "2024-12-31T23:59:59+03:00,Ki,5,12,\"'=1+1\",\"'+7\",\"'-кот\",\"'@A1\",\"''=A1\",5,0,да,1\r\n");
    const RoundLine plain{"2024-12-31T23:59:59+03:00", "Ki", 2, 12, {"'кот", "\tx"}, 2, 0, true, 2};
    EXPECT_EQ(formatRoundLine(plain), "2024-12-31T23:59:59+03:00,Ki,2,12,'кот,\"'\tx\",,,,2,0,да,2\r\n");
    const HistoryRead read = parseHistory(kHistoryHeader + line + formatRoundLine(plain));
    ASSERT_EQ(read.rounds.size(), 2u);
    EXPECT_EQ(read.rounds[0], r);
    EXPECT_EQ(read.rounds[1], plain);
    // A history written before words were marked reads as it did.
    EXPECT_EQ(parseHistory("2024-12-31T23:59:59+03:00,Ki,1,12,=A1,,,,,1,0,да,1\r\n").rounds.at(0).words,
              Strings({"=A1"}));
}
