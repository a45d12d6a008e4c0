// The game choosing a round's words from what it remembers of the child's words: a word missed comes
// back within three rounds and again until read right twice in a row, remembered from one game to
// the next through the history; with the grown-ups' setting off, every word is drawn as it always was.
#include "game_fixture.h"
#include "history.h"
#include "remembered_words.h"
#include "word_return_setting.h"

using namespace vext;
using namespace vext::test;

namespace {

class WordReturn : public GameTest {
  protected:
    WordReturn() { writeFile(kWordReturnSettingFile, formatWordReturnSetting(true)); }

    // Plays a level-1 round of whatever word the game chooses (the draw falls back to the seeded
    // chance); a wrong click first when miss. The word shown.
    int playRound(bool miss) {
        game.startClicked();
        clock.advance(std::int64_t{game.state().exposure} * 1000);
        game.exposureEnded();
        const int word = game.state().shown[1];
        if (miss) game.slotClicked(wrongSlot());
        game.slotClicked(slotOf(word));
        game.nextClicked();
        return word;
    }
    // The rounds, from the next one, until word is shown (at most limit).
    int roundsUntilShown(int word, int limit = 10) {
        for (int n = 1; n <= limit; ++n)
            if (playRound(false) == word) return n;
        return 0;
    }
};

} // namespace

TEST_F(WordReturn, AMissedWordComesBackWithinThreeRoundsUntilReadRightTwiceInARow) {
    startAtLevel(1);
    const int missed = playRound(true);
    // Due from the second round after: within the next three rounds, and it is read right there.
    const int back = roundsUntilShown(missed, 3);
    EXPECT_GE(back, 1);
    EXPECT_LE(back, 3);
    // Once read right: back again within three rounds, then not while it is not due.
    const int again = roundsUntilShown(missed, 3);
    EXPECT_GE(again, 1);
    EXPECT_LE(again, 3);
    // Read right twice in a row: it now comes only by chance (1 in 39 a round at level 1).
    int shown = 0;
    for (int n = 0; n < 20; ++n) shown += playRound(false) == missed;
    EXPECT_LE(shown, 3);
    EXPECT_TRUE(view.errors.empty());
}

// The memory starts from the history: a word the history says was found after a wrong click, in a
// line of an earlier day, comes back within three rounds of the new game. A line written before the
// game kept which word was missed counts only for a round of one word.
TEST_F(WordReturn, TheHistoryOfEarlierGamesIsRemembered) {
    writeFile("Ki-history.csv",
              kHistoryHeader + "2024-03-04T10:00:00+03:00,Ki,3,6,w20,w21,w22,,,3,1,нет,0,не прочитано: 2\r\n"
                               "2024-03-04T10:01:00+03:00,Ki,2,6,w30,w31,,,,2,1,нет,0\r\n");
    startAtLevel(1);
    const int back = roundsUntilShown(21, 3);
    EXPECT_GE(back, 1);
    EXPECT_LE(back, 3);

    const std::vector<RoundLine> rounds = parseHistory(readFile("Ki-history.csv")).rounds;
    WordNumbers numbers(game.state().words);
    EXPECT_EQ(outcomesOf(rounds[0], numbers).size(), 3u);
    EXPECT_TRUE(outcomesOf(rounds[1], numbers).empty()); // which of the two was missed is not known
}

TEST_F(WordReturn, WithTheSettingOffEveryWordIsDrawnAsEver) {
    writeFile(kWordReturnSettingFile, formatWordReturnSetting(false));
    startAtLevel(1);
    random.queueWords({5});
    EXPECT_EQ(playRound(true), 5);
    for (int word : {6, 7, 8}) { // the missed 5 would be back by the third
        random.queueWords({word});
        EXPECT_EQ(playRound(false), word);
    }
}

TEST(WordReturnSetting, IsOnUnlessTheFileSaysOff) {
    struct Case {
        const char* name;
        std::string bytes; // empty: no file
        bool on;
        bool problem;
    };
    const Case cases[] = {
        {"no file", "", true, false},
        {"on", "возвращаются\r\n", true, false},
        {"off", "не возвращаются\r\n", false, false},
        {"off, by a text editor", "\xEF\xBB\xBF  не возвращаются \n", false, false},
        {"something else", "нет\r\n", true, true},
        {"too long", std::string(300, 'x'), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        w.remove(kWordReturnSettingFile);
        if (!c.bytes.empty()) w.writeFile(kWordReturnSettingFile, c.bytes);
        const WordReturnSetting s = readWordReturnSetting(w.files);
        EXPECT_EQ(s.on, c.on);
        EXPECT_EQ(!s.problem.empty(), c.problem) << s.problem;
        if (c.problem) {
            EXPECT_THAT(s.problem, HasSubstr(kWordReturnSettingFile));
        }
    }
    GameWorld w;
    EXPECT_EQ(saveWordReturnSetting(w.files, true), "");
    EXPECT_EQ(w.readFile(kWordReturnSettingFile), "возвращаются\r\n");
    w.remove(kWordReturnSettingFile);
    std::filesystem::create_directories(w.fsPath(kWordReturnSettingFile));
    EXPECT_FALSE(readWordReturnSetting(w.files).problem.empty());
    EXPECT_THAT(saveWordReturnSetting(w.files, false), HasSubstr("не сохранена"));
}

TEST(DayNumber, CountsDaysAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(dayNumber(1970, 1, 1), 0);
    EXPECT_EQ(dayNumber(2024, 3, 1) - dayNumber(2024, 2, 28), 2);
    EXPECT_EQ(dayNumber(2023, 3, 1) - dayNumber(2023, 2, 28), 1);
    EXPECT_EQ(dayNumber(2025, 1, 1) - dayNumber(2024, 12, 31), 1);
    EXPECT_EQ(dayNumberOf("2024-03-05T17:40:09+03:00"), dayNumber(2024, 3, 5));
}
