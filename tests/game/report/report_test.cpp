// The progress report: its figures from a small history worked out by hand, the page they are
// shown on, an empty history, hostile words, and the reports written into the game folder.
#include "history_fixture.h"
#include "made_at_clock.h"
#include "report.h"
#include "text.h"

#include "disk_files.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#ifdef __unix__
#include <sys/stat.h>
#endif

using namespace vext;
using namespace vext::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const Player& girl() {
    return players()[0];
}
const Player& boy() {
    return players()[1];
}

// Every byte the page could fetch or run from outside it.
void expectSelfContained(const std::string& page) {
    for (const char* outside : {"<script", "http:", "https:", "src=", "url(", "@import", "<link", "<iframe"})
        EXPECT_THAT(page, Not(HasSubstr(outside))) << outside;
}

} // namespace

// The fixture's eight rounds (a line of garbage and a torn last one stepped over), by hand:
// 1 Mar: 3 rounds, 2 points; 2 Mar: 3 rounds, 1 point; 4 Mar: 2 rounds, 2 points.
TEST(Report, FiguresOfTheFixtureHistory) {
    const HistoryRead read = parseHistory(kFixtureHistory);
    EXPECT_EQ(read.damagedLines, 2);
    const ReportFigures f = figuresOf(read.rounds);
    EXPECT_EQ(f.rounds, 8);
    EXPECT_EQ(f.points, 5);
    EXPECT_EQ(f.days, (std::vector<DayFigures>{{"2024-03-01", 3, 2, {{6, 1}, {8, 2}}, {}},
                                               {"2024-03-02", 3, 1, {{4, 1}, {6, 2}}, {}},
                                               {"2024-03-04", 2, 2, {{4, 2}}, {}}}));
    EXPECT_EQ(f.cells, (std::vector<CellFigures>{{1, 8, 2, 1}, {2, 4, 2, 1}, {2, 6, 3, 2}, {3, 4, 1, 1}}));
    // дом: shown in 4 rounds, 3 of them with a wrong click; «ёж, "колючий"»: 1 of 2; кот: 1 of 4.
    EXPECT_EQ(f.missed, (std::vector<MissedWord>{{"дом", 3, 4}, {"ёж, \"колючий\"", 1, 2}, {"кот", 1, 4}}));
    ASSERT_NE(f.last, nullptr);
    EXPECT_EQ(f.last->score, 5);
}

TEST(Report, ThePageShowsTheFiguresInRussian) {
    const std::string page = makeReport(girl(), boy(), parseHistory(kFixtureHistory), kMadeAt);
    expectSelfContained(page);
    for (const char* shown : {
             "<title>Успехи: девочка (Ki) — Быстрое чтение</title>",
             "Отчёт составлен 5 марта 2024 г., 19:07 по файлу Ki-history.csv.",
             "<b>8</b>раундов сыграно",
             "<b>5</b>очков: столько раундов без ошибок (63 %)",
             "<b>3</b>дня с игрой, с 1 марта 2024 по 4 марта 2024",
             "<b>4 с</b>показ в последнем раунде, слов: 3, счёт 5",
             "<h2>Очки и раунды по дням</h2>",
             ">2/3</text>", // 1 March: points / rounds over its bar
             ">1/3</text>",
             ">2/2</text>",
             "<title>2024-03-02: обычно 6 с, от 4 до 6 с</title>",
             "<title>2024-03-01: обычно 8 с, от 6 до 8 с</title>",
             "<b>50 %</b><br><small>1 из 2</small>", // 1 word at 8 s
             "<b>67 %</b><br><small>2 из 3</small>", // 2 words at 6 s
             "<b>100 %</b><br><small>1 из 1</small>",
             "<td>дом</td><td>3</td><td>4</td><td>75 %</td>",
             "<td>ёж, &quot;колючий&quot;</td><td>1</td><td>2</td><td>50 %</td>",
             "<td>кот</td><td>1</td><td>4</td><td>25 %</td>",
             "Пропущено повреждённых строк истории: 2.",
             "<a href=\"Tu-report.html\">мальчик (Tu)</a>",
             "@page { size: A4;",
         })
        EXPECT_THAT(page, HasSubstr(shown));
    // A level never played at an exposure is an empty cell: 1 word was played at 8 s only.
    EXPECT_THAT(page,
                HasSubstr("<tr><th>1</th><td class=\"none\">—</td><td class=\"none\">—</td><td style="));
}

TEST(Report, AnEmptyHistoryGivesAFriendlyPage) {
    const std::string page = makeReport(boy(), girl(), HistoryRead{}, kMadeAt);
    EXPECT_THAT(page, HasSubstr("Успехи в «Быстром чтении»: мальчик (Tu)"));
    EXPECT_THAT(page, HasSubstr("Пока здесь пусто"));
    EXPECT_THAT(page, Not(HasSubstr("<svg")));
    EXPECT_THAT(page, Not(HasSubstr("Пропущено")));
    expectSelfContained(page);
}

// Words come from a teacher's list and histories from anywhere: nothing in them becomes markup.
TEST(Report, HostileWordsAreShownAsText) {
    HistoryRead read;
    read.rounds.push_back({"2024-03-01T10:00:00+03:00",
                           "Ki",
                           3,
                           6,
                           {"<script>alert(1)</script>", "a&b'\"", std::string("\xFF\xFE\x01x", 4)},
                           3,
                           1,
                           false,
                           0});
    const std::string page = makeReport(girl(), boy(), read, kMadeAt);
    expectSelfContained(page);
    EXPECT_THAT(page, HasSubstr("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>"));
    EXPECT_THAT(page, HasSubstr("<td>a&amp;b&#39;&quot;</td>"));
    EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD\xEF\xBF\xBD x</td>")); // not UTF-8: replacement characters
}

// Years of daily play are drawn by month, so the bars stay wide enough to read.
TEST(Report, ManyDaysAreDrawnByMonth) {
    HistoryRead read;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 28; day += 3) {
            char time[32];
            std::snprintf(time, sizeof time, "2023-%02d-%02dT10:00:00+03:00", month, day);
            read.rounds.push_back({time, "Ki", 1, 6, {"кот"}, 1, 0, true, 1});
        }
    const std::string page = makeReport(girl(), boy(), read, kMadeAt);
    EXPECT_THAT(page, HasSubstr("<h2>Очки и раунды по месяцам</h2>"));
    EXPECT_THAT(page, HasSubstr("<title>2023-07: 10 раундов, 10 очков</title>"));
    EXPECT_THAT(page, HasSubstr(">июл 23</text>"));
}

TEST(Report, EachPlayersReportIsWrittenIntoTheGameFolder) {
    struct Case {
        const char* name;
        std::string kiHistory, tuHistory;
        std::vector<std::string> toOpen;
    };
    for (const Case& c :
         {Case{"the girl has played", kFixtureHistory, "", {"Ki-report.html"}},
          Case{"both have played", kFixtureHistory, kFixtureHistory, {"Ki-report.html", "Tu-report.html"}},
          Case{"the boy has played", "", kFixtureHistory, {"Tu-report.html"}},
          Case{"no one has played", "", "", {"Ki-report.html"}}}) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        DiskFiles files(dir.path());
        ASSERT_TRUE(writeBytes(dir.path() / "Ki.txt", "5\r\n4\r\n"));
        if (!c.kiHistory.empty()) {
            ASSERT_TRUE(writeBytes(dir.path() / "Ki-history.csv", c.kiHistory));
        }
        if (!c.tuHistory.empty()) {
            ASSERT_TRUE(writeBytes(dir.path() / "Tu-history.csv", c.tuHistory));
        }
        const MadeAtClock clock;
        const ReportsMade made = writeReports(files, clock);
        EXPECT_EQ(made.problem, "");
        EXPECT_EQ(made.written, (std::vector<std::string>{"Ki-report.html", "Tu-report.html"}));
        EXPECT_EQ(made.toOpen, c.toOpen);
        EXPECT_THAT(readBytes(dir.path() / "Ki-report.html"), HasSubstr("девочка (Ki)"));
        EXPECT_THAT(readBytes(dir.path() / "Tu-report.html"), HasSubstr("мальчик (Tu)"));
        // The histories and the progress are only read.
        EXPECT_EQ(readBytes(dir.path() / "Ki.txt"), "5\r\n4\r\n");
        if (!c.kiHistory.empty()) {
            EXPECT_EQ(readBytes(dir.path() / "Ki-history.csv"), c.kiHistory);
        }
    }
}

TEST(Report, AHistoryThatCannotBeReadIsNamedAndTheOtherReportIsStillWritten) {
    TempFolder dir;
    DiskFiles files(dir.path());
    std::filesystem::create_directories(dir.path() / "Ki-history.csv");
    ASSERT_TRUE(writeBytes(dir.path() / "Tu-history.csv", kFixtureHistory));
    SystemWallClock clock;
    const ReportsMade made = writeReports(files, clock);
    EXPECT_THAT(made.problem, HasSubstr("«Ki-history.csv»: история не прочитана"));
    EXPECT_EQ(made.written, std::vector<std::string>{"Tu-report.html"});
    EXPECT_EQ(made.toOpen, std::vector<std::string>{"Tu-report.html"});
}

TEST(RussianNumbers, EachCountedNounAgreesWithItsNumber) {
    struct Case {
        long long n;
        const char* rounds;
    };
    for (const Case& c : {Case{0, "0 раундов"},
                          {1, "1 раунд"},
                          {2, "2 раунда"},
                          {4, "4 раунда"},
                          {5, "5 раундов"},
                          {11, "11 раундов"},
                          {12, "12 раундов"},
                          {14, "14 раундов"},
                          {20, "20 раундов"},
                          {21, "21 раунд"},
                          {22, "22 раунда"},
                          {25, "25 раундов"},
                          {101, "101 раунд"},
                          {111, "111 раундов"},
                          {112, "112 раундов"},
                          {1004, "1004 раунда"}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(text::counted(c.n, "раунд", "раунда", "раундов"), c.rounds);
    }
    EXPECT_EQ(text::counted(1, "очко", "очка", "очков"), "1 очко");
    EXPECT_EQ(text::counted(3, "день", "дня", "дней"), "3 дня");
}

// The summary at the top of the page, for a first day, and for 21 days with 22 rounds.
TEST(Report, TheSummarysNounsAgreeAndASingleDayIsNamedOnce) {
    HistoryRead oneDay;
    oneDay.rounds.push_back({"2026-12-16T10:00:00+03:00", "Ki", 1, 6, {"кот"}, 1, 0, true, 1});
    const std::string first = makeReport(girl(), boy(), oneDay, kMadeAt);
    for (const char* shown : {"<b>1</b>раунд сыгран<", "<b>1</b>очко: столько раундов без ошибок (100 %)",
                              "<b>1</b>день с игрой, 16 декабря 2026<"})
        EXPECT_THAT(first, HasSubstr(shown));

    HistoryRead days;
    for (int day = 1; day <= 21; ++day) {
        char time[32];
        std::snprintf(time, sizeof time, "2026-11-%02dT10:00:00+03:00", day);
        days.rounds.push_back({time, "Ki", 1, 6, {"кот"}, 1, 1, false, 0});
    }
    days.rounds.push_back({"2026-11-21T11:00:00+03:00", "Ki", 1, 6, {"кот"}, 1, 0, true, 1});
    const std::string later = makeReport(girl(), boy(), days, kMadeAt);
    for (const char* shown : {"<b>22</b>раунда сыграно",
                              "<b>1</b>очко:", "<b>21</b>день с игрой, с 1 ноября 2026 по 21 ноября 2026",
                              "<title>2026-11-21: 2 раунда, 1 очко</title>"})
        EXPECT_THAT(later, HasSubstr(shown));
}

// A history longer than what is read: its newest rounds are shown, from a whole line on, and the
// page says older ones were left out. Its torn last line is no round.
TEST(Report, OfALongHistoryTheNewestRoundsAreShown) {
    TempFolder dir;
    DiskFiles files(dir.path());
    const auto oldLine = [](int i) {
        char time[32];
        std::snprintf(time, sizeof time, "2026-11-01T10:%02d:%02d+03:00", i / 60 % 60, i % 60);
        return time + std::string(",Ki,1,6,старое,,,,,1,0,да,527615\r\n");
    };
    const std::string newLine = "2026-12-16T10:00:00+03:00,Ki,2,4,новое,слово,,,,2,0,да,527616\r\n";
    const std::string torn = "2026-12-16T10:01:00+03:00,Ki,1,4,кот,,,,,1,0,да,52";
    std::string history = kHistoryHeader;
    for (int i = 0; i < 1000; ++i) history += oldLine(i);
    ASSERT_TRUE(writeBytes(dir.path() / "Ki-history.csv", history + newLine + torn));
    SystemWallClock clock;
    // The read begins inside the score of an old line: "15\r\n" is all it has of that one.
    const std::size_t limit = 4 + 2 * oldLine(0).size() + newLine.size() + torn.size();
    const ReportsMade made = writeReports(files, clock, limit);
    EXPECT_EQ(made.problem, "");
    const std::string page = readBytes(dir.path() / "Ki-report.html");
    EXPECT_THAT(page, HasSubstr("счёт 527616")) << "the newest round is missing";
    EXPECT_THAT(page, HasSubstr("<b>3</b>раунда сыграно")); // two old ones and the newest
    EXPECT_THAT(page, HasSubstr("в отчёт вошли только последние раунды"));
    EXPECT_THAT(page, HasSubstr("Пропущено повреждённых строк истории: 1.")); // the torn last line
    EXPECT_THAT(page, Not(HasSubstr("счёт 52<")));
    EXPECT_THAT(page, Not(HasSubstr("<b>0</b>")));
    // Each line that came whole is a round; the one the read began inside is not.
    const HistoryRead read = parseHistoryEnd(files.readEnd("Ki-history.csv", limit));
    EXPECT_EQ(read.damagedLines, 1);
    for (const RoundLine& r : read.rounds) EXPECT_TRUE(r.score == 527615 || r.score == 527616) << r.score;
}

// A page that cannot be written is named, and no other player's page is opened in its place.
TEST(Report, OnlyPagesThatWereWrittenAreOpened) {
    TempFolder dir;
    DiskFiles files(dir.path());
    ASSERT_TRUE(writeBytes(dir.path() / "Ki-history.csv", kFixtureHistory));
    std::filesystem::create_directories(dir.path() / "Ki-report.html");
    SystemWallClock clock;
    const ReportsMade made = writeReports(files, clock);
    // Named as the parent knows the child; a folder in the page's place is no folder refusing writing.
    EXPECT_EQ(made.problem, "Отчёт девочки (Ki) не записан (это папка, а не файл).");
    EXPECT_FALSE(made.refused);
    EXPECT_EQ(made.written, std::vector<std::string>{"Tu-report.html"});
    EXPECT_EQ(made.toOpen, std::vector<std::string>{});
}

#ifdef __unix__
// A pipe in the history's place is named like a folder, and does not hold the report up.
TEST(Report, AHistoryThatIsAPipeIsNamedAtOnce) {
    TempFolder dir;
    DiskFiles files(dir.path());
    ASSERT_EQ(::mkfifo((dir.path() / "Ki-history.csv").c_str(), 0644), 0);
    SystemWallClock clock;
    const ReportsMade made = writeReports(files, clock);
    EXPECT_EQ(made.problem,
              "Файл «Ki-history.csv»: история не прочитана (это не обычный файл, а канал или устройство).");
    EXPECT_EQ(made.written, std::vector<std::string>{"Tu-report.html"});
}
#endif

TEST(Report, TheExposureChartRingsTheAutomaticRounds) {
    const std::string head = "2024-03-05T17:40:09+03:00,Ki,1,";
    const HistoryRead read =
        parseHistory(head + "8,кот,,,,,1,0,да,1\r\n" + head + "6,кот,,,,,1,0,да,2,авто\r\n" + head +
                     "5,кот,,,,,1,0,да,3,авто\r\n" + head + "5,кот,,,,,1,0,да,4,авто\r\n");
    const ReportFigures f = figuresOf(read.rounds);
    EXPECT_EQ(f.automatic, 3);
    ASSERT_EQ(f.days.size(), 1u);
    EXPECT_EQ(f.days[0].automatic, (std::map<int, int>{{5, 2}, {6, 1}}));
    const std::string page = makeReport(players()[0], players()[1], read, {});
    EXPECT_THAT(page, HasSubstr("<circle class=\"auto\""));
    EXPECT_THAT(page, HasSubstr("«Авто» — 3 раунда, обычно 5 с, от 5 до 6 с"));
    EXPECT_THAT(page, HasSubstr("Оранжевое кольцо"));
    EXPECT_THAT(page, HasSubstr("показ в последнем раунде («Авто»)"));
    const std::string manual =
        makeReport(players()[0], players()[1], parseHistory(head + "8,кот,,,,,1,0,да,1\r\n"), {});
    EXPECT_EQ(manual.find("class=\"auto\""), std::string::npos);
    EXPECT_EQ(manual.find("Оранжевое кольцо"), std::string::npos);
    EXPECT_THAT(manual, HasSubstr("показ в последнем раунде, слов"));
}
