// The class page of «Успехи»: a child's row worked out by hand, the class's table, and the pages
// written for a class, hostile names and words escaped, a history that is a device read safely.
#include "history_fixture.h"
#include "made_at_clock.h"
#include "report.h"

#include "disk_files.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vext;
using namespace vext::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The fixture's rounds by hand (report_test.cpp): 8 rounds, 5 points, on 1, 2 and 4 March; the
// last one 3 words at 4 s. Usual exposure: 1 Mar 8 s, 2 Mar 6 s, 4 Mar 4 s; 5 Mar is today.
TEST(ClassPage, AChildsRowFromTheFixtureHistory) {
    const ClassRow row = classRowOf("Аня", parseHistory(kFixtureHistory).rounds, kMadeAt);
    std::array<int, kTrendDays> trend{};
    trend[9] = 8;
    trend[10] = 6;
    trend[12] = 4;
    // Of its words only сыр was read right twice at the last pace, 4 s (лук once at 6 s); none is hard.
    // No day of play two weeks before 5 March.
    EXPECT_EQ(row, (ClassRow{"Аня", 8, 5, 3, 3, 4, trend, "", false, 1, 0, "", "2024-03-04", 0}));
    // Rounds older than two weeks count in the totals, not in the trend.
    const ClassRow later =
        classRowOf("Аня", parseHistory(kFixtureHistory).rounds, {2024, 3, 20, 9, 0, 0, 180});
    EXPECT_EQ(later.rounds, 8);
    EXPECT_EQ(later.exposureByDay, (std::array<int, kTrendDays>{}));
}

// The exposure two weeks ago, for the class's table: the usual one of the day 14 days back, or of
// the nearest day of play before it.
TEST(ClassPage, TheExposureTwoWeeksAgoIsThatOfTheDayOfPlayFourteenDaysBackOrEarlier) {
    const std::vector<RoundLine> rounds = parseHistory(kFixtureHistory).rounds;
    struct Case {
        int day; // of March 2024
        int exposure;
    };
    for (const Case& c : {Case{14, 0}, // 29 February: not played yet
                          Case{15, 8}, // 1 March: 8, 8 and 6 s
                          Case{16, 6}, // 2 March: 6, 6 and 4 s
                          Case{17, 6}, // 3 March, not played: the day before
                          Case{18, 4}, Case{31, 4}}) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(classRowOf("Аня", rounds, {2024, 3, c.day, 9, 0, 0, 180}).exposureTwoWeeksAgo, c.exposure);
    }
}

// The class's table as a spreadsheet with Russian settings splits it: «;» between fields, CR LF,
// quoted where CSV needs it, and a name that starts like a formula kept as text.
TEST(ClassSheet, ARowPerChildAsASpreadsheetReadsIt) {
    const auto named = [](std::string name, std::string problem = "") {
        ClassRow row;
        row.name = std::move(name);
        row.problem = std::move(problem);
        return row;
    };
    const auto played = [&](std::string name) {
        ClassRow row = named(std::move(name));
        row.rounds = 8;
        row.points = 5;
        row.days = 3;
        row.lastLevel = 3;
        row.lastExposure = 4;
        row.lastDate = "2024-03-04";
        row.exposureTwoWeeksAgo = 6;
        return row;
    };
    struct Case {
        ClassRow row;
        std::string line;
    };
    ClassRow cut = played("Вера");
    cut.cutShort = true;
    cut.exposureTwoWeeksAgo = 0;
    for (const Case& c : {
             Case{played("Аня"), "Аня;8;5;63;3;04.03.2024;4;6;"},
             Case{played("Иванов; Петя"), "\"Иванов; Петя\";8;5;63;3;04.03.2024;4;6;"},
             Case{played("Маша \"Ромашка\""), "\"Маша \"\"Ромашка\"\"\";8;5;63;3;04.03.2024;4;6;"},
             Case{played("=СУММ(A1:A9)"), "\"'=СУММ(A1:A9)\";8;5;63;3;04.03.2024;4;6;"},
             Case{played("-Боря"), "\"'-Боря\";8;5;63;3;04.03.2024;4;6;"},
             Case{played("Д'Артаньян"), "Д'Артаньян;8;5;63;3;04.03.2024;4;6;"},
             Case{named("Вова"), "Вова;0;0;;0;;;;"}, // no round yet
             Case{cut,
                  "Вера;8;5;63;3;04.03.2024;4;;история очень длинная: сосчитаны только последние раунды"},
             Case{named("Яна", "история не прочитана (нет доступа)"),
                  "Яна;;;;;;;;история не прочитана (нет доступа)"},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(makeClassSheet({c.row}),
                  "\xEF\xBB\xBFИмя;Раундов;Очков;Без ошибок, %;Дней с игрой;Последний раунд;Показ сейчас, с;"
                  "Показ две недели назад, с;Примечание\r\n" +
                      c.line + "\r\n");
    }
    // A row for each child, in the class's order.
    const std::string two = makeClassSheet({named("Аня"), named("Боря")});
    EXPECT_LT(two.find("\r\nАня;"), two.find("\r\nБоря;"));
}

// The girl has played here before the class was made and was kept beside it: her page is written
// in the game folder as at home, and the two pages link each other; the boy, who never played
// here, gets none.
TEST(ClassPage, IsWrittenWithEveryChildsPageAndTheKeptGirlsAndOpensInsteadOfTheirs) {
    TempFolder dir;
    DiskFiles files(dir.path());
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(DiskFiles::fromUtf8(files.path(name)).parent_path());
        ASSERT_TRUE(writeBytes(DiskFiles::fromUtf8(files.path(name)), bytes));
    };
    write("класс/список.tsv", "1\tЯна\r\n2\tД'Артаньян\r\n3\tАня\r\n4\tБоря\r\n");
    write("класс/Аня-history.csv", kFixtureHistory);
    // Another child missed дом too, and a word that is markup.
    write("класс/Д'Артаньян-history.csv",
          kHistoryHeader +
              "2024-03-05T10:00:00+03:00,Д'Артаньян,2,6,дом,<script>x</script>,,,,2,1,нет,0\r\n");
    write("Ki-history.csv", kFixtureHistory);
#ifdef __unix__
    std::filesystem::create_symlink("/dev/zero", DiskFiles::fromUtf8(files.path("класс/Яна-history.csv")));
#endif

    const ReportsMade made = writeReports(files, MadeAtClock());
    EXPECT_EQ(made.toOpen, std::vector<std::string>({"класс/класс.html"}));
    // The class page first, its table, then each child's page.
    std::vector<std::string> written = {"класс/класс.html", "класс/класс.csv", "класс/Аня-report.html",
                                        "класс/Боря-report.html", "класс/Д'Артаньян-report.html"};
#ifndef __unix__
    written.push_back("класс/Яна-report.html"); // elsewhere her history is a device, not read
#endif
    written.push_back("Ki-report.html"); // the girl kept beside the class, as at home
    EXPECT_EQ(made.written, written);
    EXPECT_FALSE(std::filesystem::exists(DiskFiles::fromUtf8(files.path("Tu-report.html"))));
    const std::string page = readBytes(DiskFiles::fromUtf8(files.path("класс/класс.html")));
    EXPECT_THAT(page,
                HasSubstr("Рядом с классом играют и дома: <a href=\"../Ki-report.html\">девочка (Ki)</a>."));
    const std::string girlsPage = readBytes(DiskFiles::fromUtf8(files.path("Ki-report.html")));
    EXPECT_THAT(girlsPage, HasSubstr("<h1>Успехи в «Быстром чтении»: девочка (Ki)</h1>"));
    EXPECT_THAT(girlsPage, HasSubstr("<b>8</b>раундов")); // her eight rounds, as at home
    EXPECT_THAT(girlsPage, HasSubstr("Весь класс: <a href=\"класс/класс.html\">успехи класса</a>."));
    EXPECT_THAT(girlsPage, Not(HasSubstr("Tu-report.html")));

    // By name, each linked to the child's own page beside it; names and words escaped.
    const std::size_t anya = page.find(">Аня</a>"), borya = page.find(">Боря</a>"),
                      dart = page.find(">Д&#39;Артаньян</a>"), yana = page.find(">Яна</a>");
    ASSERT_NE(dart, std::string::npos);
    EXPECT_LT(anya, borya);
    EXPECT_LT(borya, dart);
    EXPECT_LT(dart, yana);
    EXPECT_THAT(page, HasSubstr("<a href=\"Аня-report.html\">"));
    EXPECT_THAT(page, HasSubstr("Таблица для учёта: <a href=\"класс.csv\">класс.csv</a>."));
    const std::string sheet = readBytes(DiskFiles::fromUtf8(files.path("класс/класс.csv")));
    EXPECT_THAT(sheet, HasSubstr("\r\nАня;8;5;63;3;04.03.2024;4;;\r\nБоря;0;0;;0;;;;\r\n"));
    EXPECT_THAT(page, HasSubstr("<td>8</td><td>5 (63 %)</td><td>3</td><td>3 слова, 4 с</td>"));
    EXPECT_THAT(page, HasSubstr("ещё не играл(а)")); // Боря
    EXPECT_THAT(page, HasSubstr("<td>дом</td><td>4</td><td>5</td><td>80 %</td>"));
    EXPECT_THAT(page, HasSubstr("&lt;script&gt;x&lt;/script&gt;"));
    EXPECT_THAT(page, Not(HasSubstr("<script")));
    for (const char* outside : {"http:", "https:", "src=", "url(", "@import", "<link", "<iframe"})
        EXPECT_THAT(page, Not(HasSubstr(outside))) << outside;

    const std::string anyasPage = readBytes(DiskFiles::fromUtf8(files.path("класс/Аня-report.html")));
    EXPECT_THAT(anyasPage, HasSubstr("<h1>Успехи в «Быстром чтении»: Аня</h1>"));
    EXPECT_THAT(anyasPage, HasSubstr("<a href=\"класс.html\">"));
#ifdef __unix__
    EXPECT_THAT(made.problem,
                HasSubstr("«класс/Яна-history.csv»: история не прочитана (это не обычный файл"));
    EXPECT_THAT(page, HasSubstr("история не прочитана"));
#endif
}

} // namespace
