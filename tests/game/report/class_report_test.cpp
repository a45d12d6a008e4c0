// The class page of «Успехи»: a child's row worked out by hand, and the pages written for a class,
// hostile names and words escaped, a history that is a device read safely.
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
    EXPECT_EQ(row, (ClassRow{"Аня", 8, 5, 3, 3, 4, trend, "", false, 1, 0, ""}));
    // Rounds older than two weeks count in the totals, not in the trend.
    const ClassRow later =
        classRowOf("Аня", parseHistory(kFixtureHistory).rounds, {2024, 3, 20, 9, 0, 0, 180});
    EXPECT_EQ(later.rounds, 8);
    EXPECT_EQ(later.exposureByDay, (std::array<int, kTrendDays>{}));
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
    EXPECT_THAT(made.written, ::testing::Contains("Ki-report.html"));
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
