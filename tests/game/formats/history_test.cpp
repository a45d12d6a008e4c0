// The players' round history file: a line as written and read back (words with commas, quotes and
// formulas, the time with its offset, the mark of «Авто»), and damaged lines stepped over.
#include "history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vext;

namespace {
using Strings = std::vector<std::string>;
} // namespace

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

TEST(HistoryRead, TheAutomaticMarkIsReadAndAnyOtherFourteenthFieldIsDamage) {
    // Each line at its own minute: a line that the next one begins with would be a write cut short.
    const auto head = [](int minute) {
        return "2024-03-05T17:4" + std::to_string(minute) + ":09+03:00,Ki,1,2,кот,,,,,1,0,да,1";
    };
    const HistoryRead read = parseHistory(head(0) + "\r\n" + head(1) + ",авто\r\n" + head(2) + ",x\r\n" +
                                          head(3) + ",авто,авто\r\n" + head(4) + ",\r\n");
    ASSERT_EQ(read.rounds.size(), 2u);
    EXPECT_FALSE(read.rounds[0].automatic);
    EXPECT_TRUE(read.rounds[1].automatic);
    EXPECT_EQ(read.damagedLines, 3);
    RoundLine r = read.rounds[1];
    EXPECT_EQ(parseHistory(formatRoundLine(r)).rounds, std::vector<RoundLine>{r});
    r.automatic = false;
    EXPECT_EQ(formatRoundLine(r), head(1) + "\r\n");
}

// The words found only after a wrong click close the line, after «авто» when both are there; any
// other end, or words not read in a round without a wrong click, is damage.
TEST(HistoryRead, TheWordsNotReadCloseTheLine) {
    const std::string head = "2024-03-05T17:40:09+03:00,Ki,3,2,кот,дом,лес,,,3,";
    struct Case {
        std::string tail;
        bool good;
        std::vector<int> notRead;
        bool automatic = false;
    };
    const Case cases[] = {
        {"1,нет,1,не прочитано: 2", true, {2}},
        {"2,нет,1,не прочитано: 1 3", true, {1, 3}},
        {"1,нет,1,авто,не прочитано: 1 2 3", true, {1, 2, 3}, true},
        {"1,нет,1", true, {}}, // written before the game kept them
        {"0,да,1,не прочитано: 1", false, {}},
        {"1,нет,1,не прочитано:", false, {}},
        {"1,нет,1,не прочитано: 4", false, {}},
        {"1,нет,1,не прочитано: 2 1", false, {}},
        {"1,нет,1,не прочитано: 2 2", false, {}},
        {"1,нет,1,не прочитано: 12", false, {}},
        {"1,нет,1,не прочитано:  2", false, {}},
        {"1,нет,1,не прочитано: 2,авто", false, {}},
        {"1,нет,1,не прочитано: 2,x", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        const HistoryRead read = parseHistory(head + c.tail + "\r\n");
        ASSERT_EQ(read.rounds.size(), c.good ? 1u : 0u);
        if (!c.good) continue;
        EXPECT_EQ(read.rounds[0].notRead, c.notRead);
        EXPECT_EQ(read.rounds[0].automatic, c.automatic);
        EXPECT_EQ(formatRoundLine(read.rounds[0]), head + c.tail + "\r\n");
    }
}

// Which words were read right, for lines old and new.
TEST(HistoryRead, AWordIsReadRightUnlessFoundAfterAWrongClick) {
    RoundLine r{"2024-03-05T17:40:09+03:00", "Ki", 3, 2, {"кот", "дом", "лес"}, 3, 0, true, 1};
    EXPECT_EQ(wordReadRight(r, 2), true);
    r.misses = 1;
    r.faultless = false;
    EXPECT_EQ(wordReadRight(r, 2), std::nullopt); // an older line does not say which
    r.notRead = {2};
    EXPECT_EQ(wordReadRight(r, 1), true);
    EXPECT_EQ(wordReadRight(r, 2), false);
    const RoundLine one{"2024-03-05T17:40:09+03:00", "Ki", 1, 2, {"кот"}, 1, 2, false, 1};
    EXPECT_EQ(wordReadRight(one, 1), false); // the only word: found after the wrong click
}
