// The words a child's page lists (read with confidence, still hard, met), the class page's flag for a
// child to practise with alone, and both on their pages, escaped.
#include "made_at_clock.h"
#include "report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vext;
using namespace vext::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A round on a day of 2024 ("03-01"), its words shown for exposure seconds; notRead are the places
// (from 1) found only after a wrong click, as the history now says.
RoundLine round(const std::string& date, int exposure, std::vector<std::string> words,
                std::vector<int> notRead = {}) {
    RoundLine r;
    r.time = "2024-" + date + "T10:00:00+03:00";
    r.player = "Ki";
    r.level = static_cast<int>(words.size());
    r.exposure = exposure;
    r.words = std::move(words);
    r.hits = r.level;
    r.misses = static_cast<int>(notRead.size());
    r.faultless = notRead.empty();
    r.notRead = std::move(notRead);
    return r;
}

// A round with a wrong click written before the history said which words it cost.
RoundLine olderLineWithAMiss(const std::string& date, int exposure, std::vector<std::string> words) {
    RoundLine r = round(date, exposure, std::move(words));
    r.misses = 1;
    r.faultless = false;
    return r;
}

TEST(Words, ConfidentHardAndMetFromSmallHistories) {
    struct Case {
        const char* name;
        std::vector<RoundLine> rounds;
        std::vector<std::string> confident, hard;
        int met;
    };
    const std::vector<Case> cases = {
        {"nothing played", {}, {}, {}, 0},
        {"read twice at the pace", {round("03-01", 6, {"кот"}), round("03-02", 6, {"кот"})}, {"кот"}, {}, 1},
        {"read once is not yet confident", {round("03-01", 6, {"кот", "дом"})}, {}, {}, 2},
        {"missed twice in its last three showings",
         {round("03-01", 6, {"кот"}, {1}), round("03-01", 6, {"кот"}), round("03-02", 6, {"кот"}, {1})},
         {},
         {"кот"},
         1},
        {"hard, then read twice: confident",
         {round("03-01", 6, {"кот"}, {1}), round("03-01", 6, {"кот"}, {1}), round("03-02", 6, {"кот"}),
          round("03-02", 6, {"кот"})},
         {"кот"},
         {},
         1},
        {"a miss after two reads ends the confidence",
         {round("03-01", 6, {"кот"}), round("03-01", 6, {"кот"}), round("03-02", 6, {"кот"}, {1})},
         {},
         {},
         1},
        // The newest round is at 4 s: reads at 6 s were at a slower pace than the child now plays.
        {"a shorter pace: reads at the longer exposure no longer count",
         {round("03-01", 6, {"кот"}), round("03-01", 6, {"кот"}), round("03-02", 4, {"дом"})},
         {},
         {},
         2},
        {"a shorter pace: one read at it is not enough",
         {round("03-01", 6, {"кот"}), round("03-01", 6, {"кот"}), round("03-02", 4, {"кот"})},
         {},
         {},
         1},
        {"a shorter pace: two reads at it are",
         {round("03-01", 6, {"кот"}), round("03-02", 4, {"кот"}), round("03-02", 4, {"кот"})},
         {"кот"},
         {},
         1},
        {"read at a longer exposure than now, then at the pace: the last two count",
         {round("03-01", 8, {"кот"}), round("03-02", 4, {"кот"}), round("03-02", 4, {"кот", "дом"}),
          round("03-03", 6, {"сыр"})},
         {"кот"},
         {},
         3},
        // Place 1 was found before the wrong click, place 2 after it.
        {"a round with a wrong click: only the word not read is missed",
         {round("03-01", 6, {"кот", "дом"}, {2}), round("03-02", 6, {"дом", "кот"}, {1})},
         {"кот"},
         {"дом"},
         2},
        // An older line of two words with a miss says nothing of either word; of one word, that it
        // was missed.
        {"older lines without the words not read",
         {round("03-01", 6, {"кот"}), round("03-01", 6, {"кот"}),
          olderLineWithAMiss("03-02", 6, {"кот", "дом"}), olderLineWithAMiss("03-02", 6, {"дом", "кот"}),
          olderLineWithAMiss("03-03", 6, {"сыр"}), olderLineWithAMiss("03-03", 6, {"сыр"})},
         {},
         {"сыр"},
         3},
        {"the most missed first, then in the alphabet's order with ё after е",
         {round("03-01", 6, {"жук", "ёж", "ель"}, {1, 2, 3}),
          round("03-01", 6, {"жук", "ёж", "ель"}, {1, 2, 3}), round("03-02", 6, {"яма"}, {1}),
          round("03-02", 6, {"яма"}, {1}), round("03-02", 6, {"яма"}, {1}), round("03-03", 6, {"арбуз"}),
          round("03-03", 6, {"арбуз"}), round("03-03", 6, {"бак"}), round("03-03", 6, {"бак"})},
         {"арбуз", "бак"},
         {"яма", "ель", "ёж", "жук"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WordsFigures f = wordsOf(c.rounds);
        EXPECT_EQ(f.confident, c.confident);
        EXPECT_EQ(f.hard, c.hard);
        EXPECT_EQ(f.met, c.met);
        EXPECT_EQ(f.levelWords, 0); // no word list given
    }
}

// Of the word list, the words the newest round's level draws from: 1..39 at one word, 1..59 at two.
TEST(Words, MetOfTheLevelsWordsWithTheWordList) {
    WordList list;
    list.words[1] = "кот";
    list.words[2] = "дом";
    list.words[3] = "кот"; // a word twice in the list is one word
    list.words[39] = "сыр";
    list.words[40] = "лук";  // from level 2 on
    list.words[116] = "мак"; // never shown
    list.lines = 116;
    const std::vector<RoundLine> levelTwoThenOne = {round("03-01", 6, {"лук", "кот"}),
                                                    round("03-02", 6, {"кот"}), round("03-02", 6, {"слон"})};
    WordsFigures f = wordsOf(levelTwoThenOne, &list);
    EXPECT_EQ(f.met, 3);        // лук, кот and слон, which the list no longer has
    EXPECT_EQ(f.levelWords, 3); // кот, дом, сыр
    EXPECT_EQ(f.levelMet, 1);
    f = wordsOf({round("03-01", 6, {"лук", "кот"})}, &list);
    EXPECT_EQ(f.levelWords, 4);
    EXPECT_EQ(f.levelMet, 2);
    // A list without any of the level's words (damaged, or not read at all) says nothing of them.
    f = wordsOf(levelTwoThenOne, nullptr);
    EXPECT_EQ(f.levelWords, 0);
    EXPECT_EQ(f.met, 3);
    const WordList empty;
    f = wordsOf(levelTwoThenOne, &empty);
    EXPECT_EQ(f.levelWords, 0);
    EXPECT_EQ(f.levelMet, 0);
}

// Today is 5 March 2024 (kMadeAt); the last two weeks are 21 February to 5 March.
TEST(ClassFlag, WhoIsToPractiseAlone) {
    // A round a day of the word «кот» read right, on the days and at the exposures given; the last
    // day's round shows lastWords instead.
    const auto days = [](const std::vector<std::pair<std::string, int>>& played,
                         const std::vector<std::string>& lastWords = {"кот"}) {
        std::vector<RoundLine> rounds;
        for (const auto& [date, exposure] : played) rounds.push_back(round(date, exposure, {"кот"}));
        rounds.back() = round(played.back().first, played.back().second, lastWords);
        return rounds;
    };
    const auto missedDom = [](const std::string& date) { return round(date, 6, {"кот", "дом"}, {2}); };
    struct Case {
        const char* name;
        std::vector<RoundLine> rounds;
        std::string flag;
    };
    const std::string stalled = "время показа за две недели не сократилось: было 6 с, теперь 6 с";
    const std::vector<Case> cases = {
        {"no play", {}, ""},
        {"one word missed three times on two days",
         {missedDom("03-01"), missedDom("03-01"), missedDom("03-04")},
         "снова и снова пропускает слово «дом» (3 раза за 2 дня)"},
        {"three misses on one day", {missedDom("03-04"), missedDom("03-04"), missedDom("03-04")}, ""},
        {"two misses on two days", {missedDom("03-01"), missedDom("03-04")}, ""},
        {"three misses on two days, then read twice at the pace",
         {missedDom("03-01"), missedDom("03-01"), missedDom("03-04"), round("03-05", 6, {"дом"}),
          round("03-05", 6, {"дом"})},
         ""},
        {"misses more than two weeks ago",
         {missedDom("02-01"), missedDom("02-02"), missedDom("02-20"), missedDom("03-04")},
         ""},
        {"older lines do not say which word was missed",
         {olderLineWithAMiss("03-01", 6, {"кот", "дом"}), olderLineWithAMiss("03-02", 6, {"кот", "дом"}),
          olderLineWithAMiss("03-03", 6, {"кот", "дом"})},
         ""},
        {"several words, the most missed first",
         {missedDom("03-01"), missedDom("03-02"), missedDom("03-03"), missedDom("03-04"),
          round("03-01", 6, {"<b>ёж</b>", "сыр"}, {1, 2}), round("03-02", 6, {"<b>ёж</b>", "сыр"}, {1, 2}),
          round("03-02", 6, {"<b>ёж</b>", "сыр"}, {1, 2}), round("03-03", 6, {"лук"}, {1}),
          round("03-04", 6, {"лук"}, {1}), round("03-05", 4, {"лук"}, {1})},
         "снова и снова пропускает слова «дом» (4 раза за 4 дня), «<b>ёж</b>» (3 раза за 2 дня), «лук» (3 "
         "раза "
         "за 3 дня) и ещё 1"},
        {"five days at one pace",
         days({{"02-21", 6}, {"02-25", 5}, {"03-01", 6}, {"03-03", 6}, {"03-05", 6}}), stalled},
        {"five days, the pace shorter at the end",
         days({{"02-21", 6}, {"02-25", 6}, {"03-01", 6}, {"03-03", 6}, {"03-05", 5}}), ""},
        {"five days, the pace longer at the end",
         days({{"02-21", 4}, {"02-25", 3}, {"03-01", 3}, {"03-03", 5}, {"03-05", 6}}),
         "время показа за две недели не сократилось: было 4 с, теперь 6 с"},
        {"four days are too few to judge the pace",
         days({{"02-21", 6}, {"03-01", 6}, {"03-03", 6}, {"03-05", 6}}), ""},
        {"days before the two weeks are not counted",
         days({{"02-10", 6}, {"02-20", 6}, {"03-01", 6}, {"03-03", 6}, {"03-05", 6}}), ""},
        {"already at the shortest buttons' pace",
         days({{"02-21", 2}, {"02-25", 2}, {"03-01", 2}, {"03-03", 2}, {"03-05", 2}}), ""},
        {"the same pace with more words a round",
         days({{"02-21", 6}, {"02-25", 6}, {"03-01", 6}, {"03-03", 6}, {"03-05", 6}}, {"кот", "дом", "сыр"}),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(attentionOf(c.rounds, kMadeAt), c.flag);
    }
    // Both at once, one after the other.
    std::vector<RoundLine> both =
        days({{"02-21", 6}, {"02-25", 6}, {"03-01", 6}, {"03-03", 6}, {"03-05", 6}});
    for (const char* date : {"02-25", "03-01", "03-03"}) both.push_back(missedDom(date));
    std::stable_sort(both.begin(), both.end(),
                     [](const RoundLine& a, const RoundLine& b) { return a.time < b.time; });
    EXPECT_EQ(attentionOf(both, kMadeAt),
              "снова и снова пропускает слово «дом» (3 раза за 3 дня); " + stalled);
}

// The words section on a child's page, and the class page's columns and flag; every word and name
// escaped. Four days of play: too few to judge the pace.
TEST(Words, AreShownOnTheChildsPageAndTheClassPage) {
    HistoryRead read;
    read.rounds = {round("03-01", 6, {"кот", "<i>дом</i>"}, {2}),
                   round("03-02", 6, {"<i>дом</i>", "кот"}, {1}), round("03-03", 6, {"сыр", "лук"}),
                   round("03-03", 6, {"сыр", "лук"})};
    WordList list;
    list.words[1] = "кот";
    list.words[2] = "сыр";
    list.words[3] = "мак";
    const std::string page = makeReport(players()[0], players()[1], read, kMadeAt, &list);
    const std::size_t section = page.find("<h2>Слова</h2>"), hard = page.find("<h3>Ещё трудные: 1</h3>"),
                      confident = page.find("<h3>Читает уверенно: 3</h3>"),
                      missed = page.find("<h2>Слова, на которых чаще ошибались</h2>");
    ASSERT_NE(section, std::string::npos);
    EXPECT_LT(section, hard);
    EXPECT_LT(hard, confident);
    EXPECT_LT(confident, missed);
    EXPECT_NE(missed, std::string::npos);
    for (const char* shown : {"<ul class=\"wordlist hard\"><li>&lt;i&gt;дом&lt;/i&gt;</li></ul>",
                              "<ul class=\"wordlist confident\"><li>кот</li><li>лук</li><li>сыр</li></ul>",
                              "показывали не дольше, чем сейчас (6 с)",
                              "Встречено <b>2</b> слова из 3, которые показывает нынешний уровень (2 слова в "
                              "раунде); всего встречено 4 разных слова.",
                              // The table counts a word missed only where it was not read.
                              "<td>&lt;i&gt;дом&lt;/i&gt;</td><td>2</td><td>2</td><td>100 %</td>"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_THAT(page, Not(HasSubstr("<td>кот</td>")));
    EXPECT_THAT(page, Not(HasSubstr("<i>")));
    // Without the word list: the words met alone.
    EXPECT_THAT(makeReport(players()[0], players()[1], read, kMadeAt),
                HasSubstr("<p class=\"met\">Встречено <b>4</b> разных слова.</p>"));
    // Nothing hard, nothing confident yet: said in words.
    HistoryRead first;
    first.rounds = {round("03-05", 6, {"кот"})};
    const std::string firstPage = makeReport(players()[0], players()[1], first, kMadeAt);
    EXPECT_THAT(firstPage, HasSubstr("Сейчас таких слов нет."));
    EXPECT_THAT(firstPage, HasSubstr("Пока ни одного"));

    std::vector<RoundLine> rounds = read.rounds;
    rounds.push_back(round("03-05", 6, {"<i>дом</i>", "кот"}, {1}));
    const ClassRow row = classRowOf("Д'Артаньян", rounds, kMadeAt);
    EXPECT_EQ(row.confidentWords, 3); // кот, лук, сыр
    EXPECT_EQ(row.hardWords, 1);
    EXPECT_EQ(row.attention, "снова и снова пропускает слово «<i>дом</i>» (3 раза за 3 дня)");
    const std::string classPage = makeClassReport({row}, {}, kMadeAt);
    EXPECT_THAT(classPage, HasSubstr("<th>Слов читает уверенно</th><th>Трудных слов</th>"));
    EXPECT_THAT(classPage, HasSubstr("<td>3</td><td>1</td><td><svg"));
    EXPECT_THAT(classPage, HasSubstr("<tr class=\"flagged\"><td><a href=\"Д&#39;Артаньян-report.html\">"));
    EXPECT_THAT(classPage, HasSubstr("<tr class=\"attention\"><td colspan=\"8\"><span class=\"flag\">Стоит "
                                     "позаниматься отдельно:</span> снова и снова пропускает слово "
                                     "«&lt;i&gt;дом&lt;/i&gt;» (3 раза за 3 дня)</td></tr></tbody>"));
    EXPECT_THAT(classPage, Not(HasSubstr("<i>")));
}

} // namespace
