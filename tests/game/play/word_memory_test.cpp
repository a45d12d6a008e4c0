// The words the game remembers of a child, and the round's words chosen from them: missed words come
// back within three rounds until read right twice in a row, known words come back spaced in days of
// play, and the rest is the plain draw, call for call.
#include "numberset.h"
#include "word_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>

using namespace vext;

namespace {

// Answers from a script, then from a seed; every call is kept.
class ScriptedDraws : public Random {
  public:
    explicit ScriptedDraws(std::uint32_t seed, std::deque<int> script = {})
        : script_(script), seeded_(seed) {}
    int below(int n) override {
        calls.push_back(n);
        if (script_.empty()) return seeded_.below(n);
        const int v = script_.front();
        script_.pop_front();
        return v % n;
    }
    std::vector<int> calls;

  private:
    std::deque<int> script_;
    SeededRandom seeded_;
};

// The draw of Game::startClicked, as it has always been.
std::vector<int> plainDraw(int level, int top, Random& random) {
    std::vector<int> words;
    NumberSet taken;
    for (int i = 1; i <= level; ++i) {
        int w = 0;
        do w = 1 + random.below(top);
        while (taken.contains(w));
        words.push_back(w);
        taken.add(w);
    }
    return words;
}

void record(WordMemory& memory, int day, int exposure, std::initializer_list<std::pair<int, bool>> words) {
    std::vector<WordOutcome> round;
    for (auto [word, right] : words) round.push_back({word, day, exposure, right});
    memory.recordRound(round);
}

// Plays rounds chosen by the memory; a word is read right unless answer says otherwise.
struct Player {
    WordMemory memory;
    SeededRandom random{11};
    RoundToChoose round{.wordCount = 1, .rangeTop = kLastLevelOneWord, .today = 1, .exposure = 6};
    std::function<bool(int word)> answer = [](int) { return true; };

    std::vector<int> play() {
        const std::vector<int> words = chooseRoundWords(memory, round, random);
        std::vector<WordOutcome> outcomes;
        for (int w : words) outcomes.push_back({w, round.today, round.exposure, answer(w)});
        memory.recordRound(outcomes);
        return words;
    }
};

bool contains(const std::vector<int>& words, int w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

} // namespace

// The child's answers for word 7 at each of its showings from a miss on, all on one day: the word
// comes back within three rounds of each showing until read right twice in a row; then it is not due
// for the rest of that day, leads the first round of the next day of play, and read right there it
// is known.
TEST(MissedWord, ComesBackWithinThreeRoundsUntilReadRightTwiceInARowThenOnceMoreTheNextDay) {
    struct Case {
        int level;
        std::string answers; // 'm' missed, 'r' read right; the first is the miss that starts it
    };
    const Case cases[] = {{1, "mrr"}, {1, "mrmrr"}, {1, "mmmrr"}, {1, "mrmmrr"}, {2, "mrmrr"}, {5, "mmrr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.answers);
        Player p;
        p.round.wordCount = c.level;
        p.round.rangeTop = lastWordOfLevel(c.level);
        record(p.memory, 1, 6, {{7, false}});
        std::size_t showing = 1; // showings of word 7 so far
        p.answer = [&](int w) {
            return w != 7 || showing >= c.answers.size() || c.answers.at(showing) == 'r';
        };
        int lastShown = 1;
        const auto ended = [&] { return c.answers[showing - 1] == 'r' && c.answers[showing - 2] == 'r'; };
        while (showing < 2 || !ended()) {
            const std::vector<int> words = p.play();
            const int round = p.memory.roundsPlayed();
            if (contains(words, 7)) {
                lastShown = round;
                ++showing;
            } else {
                ASSERT_LT(round - lastShown, kMissedWordBackWithin) << "round " << round;
            }
        }
        EXPECT_EQ(showing, c.answers.size());
        EXPECT_FALSE(p.memory.standing(7, 1, 6).due);
        p.round.today = 2;
        EXPECT_EQ(p.play().front(), 7);
        EXPECT_EQ(p.memory.standing(7, 2, 6).kind, WordStanding::Known);
    }
}

// Three words missed in three rounds of the first level, one word a round: each still comes back
// within three rounds, the longest waiting first, until each is read right twice in a row; then
// none is due again before the next day of play.
TEST(MissedWord, SeveralShareTheRoundsLongestWaitingFirst) {
    Player p;
    record(p.memory, 1, 6, {{4, false}});
    record(p.memory, 1, 6, {{5, false}});
    record(p.memory, 1, 6, {{6, false}});
    std::vector<int> played;
    for (int r = 0; r < 6; ++r) played.push_back(p.play().front());
    EXPECT_EQ(played, (std::vector<int>{4, 5, 6, 4, 5, 6}));
    for (int w : {4, 5, 6}) {
        EXPECT_FALSE(p.memory.standing(w, 1, 6).due) << w;
        EXPECT_TRUE(p.memory.standing(w, 2, 6).due) << w;
    }
}

// Where a missed word stands after its reads, as a table: two reads right in a row end its returns
// when not both were on the day of its miss; otherwise it is due once more on the next day of play.
// Word 9's reads, each in a round of its own; every day up to today is a day of play unless the case
// says otherwise.
TEST(MissedWord, TwoReadsRightOnlyOnTheDayOfTheMissBringItBackOnceMore) {
    struct Read {
        int day;
        bool right;
    };
    struct Case {
        const char* what;
        std::vector<Read> reads;
        int today;
        WordStanding::Kind kind;
        bool due = false;
        bool playsEveryDay = true;
    };
    using enum WordStanding::Kind;
    const std::vector<Read> rightTwiceThatDay = {{1, false}, {1, true}, {1, true}};
    const Case cases[] = {
        {"right twice on the day of the miss: not that day", rightTwiceThatDay, 1, Missed, false},
        {"... but the next day of play", rightTwiceThatDay, 2, Missed, true},
        {"... however far off it is", rightTwiceThatDay, 9, Missed, true, false},
        {"three times that day, the same", {{1, false}, {1, true}, {1, true}, {1, true}}, 2, Missed, true},
        {"read right then too: known", {{1, false}, {1, true}, {1, true}, {2, true}}, 3, Known, true},
        {"missed then: back in the returns",
         {{1, false}, {1, true}, {1, true}, {2, false}},
         2,
         Missed,
         false},
        {"the second read on a later day", {{1, false}, {1, true}, {2, true}}, 2, Other},
        {"both reads on a later day", {{1, false}, {2, true}, {2, true}}, 3, Other},
        {"the day of the last miss counts", {{1, false}, {2, false}, {2, true}, {2, true}}, 3, Missed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordMemory memory;
        auto read = c.reads.begin();
        for (int day = 1; day < c.today || read != c.reads.end(); ++day) {
            if (c.playsEveryDay) record(memory, day, 6, {{30, true}});
            for (; read != c.reads.end() && read->day == day; ++read)
                record(memory, day, 6, {{9, read->right}});
        }
        const WordStanding s = memory.standing(9, c.today, 6);
        EXPECT_EQ(s.kind, c.kind);
        if (c.kind != Other) {
            EXPECT_EQ(s.due, c.due);
        }
    }
}

// Where a word stands after its reads, as a table: when it is known, its wait, and when it is due.
// Every day up to today is a day of play (a round of another word) unless the case says otherwise.
TEST(KnownWord, ThreeReadsAtThePaceOnTwoDaysThenWaitsOfOneTwoFourAndNineDaysOfPlay) {
    struct Read {
        int day, exposure;
        bool right = true;
    };
    struct Case {
        const char* what;
        std::vector<Read> reads; // of word 9, each in a round of its own
        int today, exposure;
        WordStanding::Kind kind;
        int wait = 0;
        bool due = false;
        bool playsEveryDay = true;
    };
    using enum WordStanding::Kind;
    const std::vector<Read> fourDays = {{1, 6}, {1, 6}, {2, 6}, {3, 6}}; // known on day 2, one success more
    const Case cases[] = {
        {"three reads on one day", {{1, 6}, {1, 6}, {1, 6}}, 2, 6, Other},
        {"two reads on two days", {{1, 6}, {2, 6}}, 3, 6, Other},
        {"three on two days, that day", {{1, 6}, {1, 6}, {2, 6}}, 2, 6, Known, 1, false},
        {"three on two days, a day later", {{1, 6}, {1, 6}, {2, 6}}, 3, 6, Known, 1, true},
        {"read quicker than the pace", {{1, 4}, {1, 4}, {2, 5}}, 3, 6, Known, 1, true},
        {"a slow read does not count", {{1, 6}, {1, 8}, {2, 6}}, 3, 6, Other},
        {"it does at the slower pace", {{1, 6}, {1, 8}, {2, 6}}, 3, 8, Known, 1, true},
        {"a quicker pace unmakes it", {{1, 6}, {1, 6}, {2, 6}}, 3, 5, Other},
        {"the second day comes late", {{1, 6}, {1, 6}, {1, 6}, {2, 6}}, 3, 6, Known, 1, true},
        {"one success more", fourDays, 4, 6, Known, 2, false},
        {"... two days of play on", fourDays, 5, 6, Known, 2, true},
        {"days without play do not count", fourDays, 30, 6, Known, 2, false, false},
        {"four days", {{1, 6}, {1, 6}, {2, 6}, {3, 6}, {5, 6}}, 8, 6, Known, 4, false},
        {"nine days", {{1, 6}, {1, 6}, {2, 6}, {3, 6}, {5, 6}, {9, 6}}, 17, 6, Known, 9, false},
        {"nine stays nine",
         {{1, 6}, {1, 6}, {2, 6}, {3, 6}, {5, 6}, {9, 6}, {18, 6}, {27, 6}},
         36,
         6,
         Known,
         9,
         true},
        {"a slow success keeps the wait, anew",
         {{1, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 8}},
         5,
         6,
         Known,
         2,
         false},
        {"a miss makes it missed again", {{1, 6}, {1, 6}, {2, 6}, {3, 6}, {3, 6, false}}, 9, 6, Missed},
        {"and counts from the miss", {{1, 6}, {1, 6}, {2, 6}, {3, 6, false}, {3, 6}, {4, 6}}, 5, 6, Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordMemory memory;
        auto read = c.reads.begin();
        for (int day = 1; day < c.today || read != c.reads.end(); ++day) {
            if (c.playsEveryDay) record(memory, day, 6, {{30, true}});
            for (; read != c.reads.end() && read->day == day; ++read)
                record(memory, read->day, read->exposure, {{9, read->right}});
        }
        const WordStanding s = memory.standing(9, c.today, c.exposure);
        EXPECT_EQ(s.kind, c.kind);
        if (c.kind != Known) continue;
        EXPECT_EQ(s.wait, c.wait);
        EXPECT_EQ(s.due, c.due);
    }
}

// Twelve words, word 3 known and not due, word 4 known and due: word 4 leads every round and word 3
// is never drawn.
TEST(KnownWord, StaysAwayUntilDueAndThenLeadsTheRound) {
    WordMemory memory;
    for (int day : {1, 1, 2}) record(memory, day, 6, {{4, true}});
    for (int day : {3, 3, 4}) record(memory, day, 6, {{3, true}});
    ASSERT_EQ(memory.standing(3, 4, 6).kind, WordStanding::Known);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom random(seed);
        const std::vector<int> words =
            chooseRoundWords(memory, {.wordCount = 5, .rangeTop = 12, .today = 4, .exposure = 6}, random);
        ASSERT_EQ(words.front(), 4) << seed;
        ASSERT_FALSE(contains(words, 3)) << seed;
    }
}

// Due words in turn at levels 1, 3 and 5: the missed ones first, the longest waiting first, then the
// known ones, the most overdue first, then the draw.
TEST(RoundWords, MoreDueThanARoundHoldsTakesTheMostOverdueFirst) {
    const int a = 21, b = 22, c = 23, k1 = 11, k2 = 12;
    WordMemory memory;
    for (int word : {k1, k1, k2, k2}) record(memory, 1, 6, {{word, true}});
    record(memory, 2, 6, {{k1, true}}); // known on day 2, due on day 3: overdue by a day of play
    record(memory, 3, 6, {{k2, true}}); // known on day 3, due today
    for (int word : {a, b, c}) record(memory, 5, 6, {{word, false}});
    record(memory, 5, 6, {{40, true}}); // a, b and c waiting 4, 3 and 2 rounds: c not yet due
    const struct {
        int level;
        std::vector<int> due;
    } cases[] = {{1, {a}}, {3, {a, b, k1}}, {5, {a, b, k1, k2}}};
    for (const auto& level : cases) {
        SeededRandom random(3);
        const std::vector<int> words = chooseRoundWords(
            memory, {.wordCount = level.level, .rangeTop = kLastShownWord, .today = 5, .exposure = 6},
            random);
        ASSERT_EQ(words.size(), static_cast<std::size_t>(level.level));
        EXPECT_EQ(std::vector<int>(words.begin(), words.begin() + static_cast<long>(level.due.size())),
                  level.due)
            << level.level;
    }
}

// With nothing due and nothing held back the round is the plain draw, the same words from the same
// calls: an empty memory, one whose only missed word was shown in the last round, and one whose
// missed word was read right twice since, the same day (due again only the next day of play).
TEST(RoundWords, NothingDueIsThePlainDrawCallForCall) {
    WordMemory shownOnce;
    record(shownOnce, 1, 6, {{2, true}, {3, true}});
    record(shownOnce, 1, 6, {{5, false}});
    WordMemory backTomorrow = shownOnce;
    record(backTomorrow, 1, 6, {{5, true}});
    record(backTomorrow, 1, 6, {{5, true}});
    WordMemory empty;
    for (const WordMemory* memory : {&empty, &shownOnce, &backTomorrow}) {
        for (int level = 1; level <= 5; ++level)
            for (std::uint32_t seed = 1; seed <= 100; ++seed) {
                SCOPED_TRACE(std::to_string(level) + " " + std::to_string(seed));
                const int top = lastWordOfLevel(level);
                ScriptedDraws plain(seed), remembered(seed);
                const std::vector<int> expected = plainDraw(level, top, plain);
                ASSERT_EQ(chooseRoundWords(*memory, {level, top, 1, 6}, remembered), expected);
                ASSERT_EQ(remembered.calls, plain.calls);
            }
    }
    // A drawn word already taken is drawn again, as it always was.
    ScriptedDraws scripted(1, {4, 4, 4, 8});
    EXPECT_EQ(chooseRoundWords(WordMemory{}, {2, kLastLevelOneWord, 1, 6}, scripted),
              (std::vector<int>{5, 9}));
    EXPECT_EQ(scripted.calls, (std::vector<int>{39, 39, 39, 39}));
}

// Whatever the memory holds, a round's words are distinct and within the range, as many as the level
// shows: over random play at every level, in ranges down to the round's own size, and when every word
// of the range is known and not due (the nearest to their day are drawn).
TEST(RoundWords, DistinctWithinTheRangeWhateverTheMemory) {
    for (int level = 1; level <= 5; ++level)
        for (int top : {level, level + 1, 12, lastWordOfLevel(level)}) {
            SCOPED_TRACE(std::to_string(level) + " of " + std::to_string(top));
            Player p;
            p.round = {level, top, 1, 6};
            SeededRandom chance(static_cast<std::uint32_t>(level * 1000 + top));
            p.answer = [&](int) { return chance.below(4) != 0; };
            for (int r = 0; r < 300; ++r) {
                if (r % 10 == 0) ++p.round.today;
                p.round.exposure = 4 + chance.below(4);
                const std::vector<int> words = p.play();
                ASSERT_EQ(words.size(), static_cast<std::size_t>(level));
                ASSERT_EQ(std::set<int>(words.begin(), words.end()).size(), words.size());
                for (int w : words) ASSERT_TRUE(w >= 1 && w <= top) << w;
            }
        }

    // Words 1..7 wait four days of play and words 8..12 two, all last shown yesterday.
    WordMemory memory;
    for (int day = 1; day <= 3; ++day)
        for (int w = 1; w <= 12; ++w)
            for (int n = day < 3 ? 1 : w <= 7 ? 3 : 2; n > 0; --n) record(memory, day, 6, {{w, true}});
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SeededRandom random(seed);
        const std::vector<int> words =
            chooseRoundWords(memory, {.wordCount = 5, .rangeTop = 12, .today = 4, .exposure = 6}, random);
        ASSERT_EQ(std::set<int>(words.begin(), words.end()), (std::set<int>{8, 9, 10, 11, 12})) << seed;
    }
}
