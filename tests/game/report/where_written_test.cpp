// Where «Успехи» writes the pages: into the game folder, or, when it refuses writing (no rights, a
// read-only disk), all of them into the game's own folder under the user's cache folder, made from
// the histories still read in the game folder. Any other failure stays a box that names the child.
#include "history_fixture.h"
#include "made_at_clock.h"
#include "reasons.h"
#include "report.h"

#include "disk_files.h"
#include "forwarding_files.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vext;
using namespace vext::test;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A folder on disk that reads as it is and refuses every change with one error.
class RefusingFiles final : public ForwardingFiles {
  public:
    RefusingFiles(Files& disk, std::errc error)
        : ForwardingFiles(disk), error_(std::make_error_code(error)) {}
    std::error_code replace(const std::string&, std::string_view) override { return error_; }
    std::error_code append(const std::string&, std::string_view, std::string_view) override { return error_; }
    std::error_code copy(const std::string&, const std::string&) override { return error_; }
    std::error_code move(const std::string&, const std::string&) override { return error_; }
    std::error_code makeFolder(const std::string&) override { return error_; }
    std::error_code remove(const std::string&) override { return error_; }
    std::error_code checkWritable(const std::string&) override { return error_; }

  private:
    std::error_code error_;
};

class WhereWritten : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(writeBytes(gameFolder.path() / "Ki-history.csv", kFixtureHistory)); }
    std::string inUser(const std::string& name) const { return kUserReportsFolder + "/key/" + name; }
    std::string readInUser(const std::string& name) const {
        return readBytes(DiskFiles::fromUtf8(user.path(inUser(name))));
    }

    TempFolder gameFolder, userFolder;
    DiskFiles game{gameFolder.path()};
    // The user's cache folder, not yet made (a fresh account).
    DiskFiles user{userFolder.path() / ".cache"};
    MadeAtClock clock;
};

TEST_F(WhereWritten, AFolderThatRefusesWritingSendsEveryPageToTheUsersFolder) {
    struct Case {
        std::errc error;
        bool moved;
        std::string problem; // when not moved
    };
    for (const Case& c : {
             Case{std::errc::permission_denied, true, ""},
             Case{std::errc::operation_not_permitted, true, ""},
             Case{std::errc::read_only_file_system, true, ""},
             Case{std::errc::no_space_on_device, false,
                  "Отчёт девочки (Ki) не записан (диск заполнен).\nОтчёт мальчика (Tu) не записан (диск "
                  "заполнен)."},
             Case{std::errc::io_error, false,
                  "Отчёт девочки (Ki) не записан (ошибка ввода-вывода на диске).\nОтчёт мальчика (Tu) не "
                  "записан (ошибка ввода-вывода на диске)."},
         }) {
        SCOPED_TRACE(reasonText(std::make_error_code(c.error)));
        fs::remove_all(userFolder.path() / ".cache");
        RefusingFiles refusing(game, c.error);
        const ReportsMade made = writeReportsWhereWritable(refusing, &user, "key", clock);
        if (!c.moved) {
            EXPECT_EQ(made.problem, c.problem);
            EXPECT_EQ(made.movedTo, "");
            EXPECT_FALSE(fs::exists(userFolder.path() / ".cache")); // nothing made there
            continue;
        }
        EXPECT_EQ(made.problem, "");
        EXPECT_EQ(made.movedTo, user.path(kUserReportsFolder + "/key"));
        EXPECT_EQ(made.written,
                  (std::vector<std::string>{inUser("Ki-report.html"), inUser("Tu-report.html")}));
        EXPECT_EQ(made.toOpen, std::vector<std::string>{inUser("Ki-report.html")});
        // Made from the history in the game folder, and beside the page it links to.
        EXPECT_THAT(readInUser("Ki-report.html"), HasSubstr("<b>8</b>раундов сыграно"));
        EXPECT_THAT(readInUser("Tu-report.html"), HasSubstr("мальчик (Tu)"));
    }
    EXPECT_FALSE(fs::exists(gameFolder.path() / "Ki-report.html"));
}

TEST_F(WhereWritten, AWritableGameFolderKeepsItsPagesAndTheUsersFolderIsNotMade) {
    const ReportsMade made = writeReportsWhereWritable(game, &user, "key", clock);
    EXPECT_EQ(made.movedTo, "");
    EXPECT_EQ(made.written, (std::vector<std::string>{"Ki-report.html", "Tu-report.html"}));
    EXPECT_THAT(readBytes(gameFolder.path() / "Ki-report.html"), HasSubstr("девочка (Ki)"));
    EXPECT_FALSE(fs::exists(userFolder.path() / ".cache"));
}

// With nowhere else to write, or a user's folder that refuses too, the box names each child and
// then that folder.
TEST_F(WhereWritten, WithNowhereElseTheBoxNamesTheChildren) {
    RefusingFiles refusing(game, std::errc::permission_denied);
    const std::string refused =
        "Отчёт девочки (Ki) не записан (нет доступа).\nОтчёт мальчика (Tu) не записан (нет доступа).";
    EXPECT_EQ(writeReportsWhereWritable(refusing, nullptr, "key", clock).problem, refused);

    RefusingFiles userRefusing(user, std::errc::read_only_file_system);
    const ReportsMade made = writeReportsWhereWritable(refusing, &userRefusing, "key", clock);
    EXPECT_EQ(made.problem, refused + "\nПапка «" + user.path(kUserReportsFolder + "/key") +
                                "» для отчёта тоже не создана (диск только для чтения).");
    EXPECT_EQ(made.movedTo, "");
    EXPECT_TRUE(made.written.empty());
}

TEST_F(WhereWritten, AClassGoesWholeWithItsTable) {
    fs::create_directories(gameFolder.path() / DiskFiles::fromUtf8("класс"));
    ASSERT_TRUE(writeBytes(DiskFiles::fromUtf8(game.path("класс/список.tsv")), "1\tАня\r\n2\tБоря\r\n"));
    ASSERT_TRUE(writeBytes(DiskFiles::fromUtf8(game.path("класс/Аня-history.csv")), kFixtureHistory));
    RefusingFiles refusing(game, std::errc::permission_denied);
    const ReportsMade made = writeReportsWhereWritable(refusing, &user, "key", clock);
    EXPECT_EQ(made.problem, "");
    EXPECT_EQ(made.written,
              (std::vector<std::string>{inUser("класс/класс.html"), inUser("класс/класс.csv"),
                                        inUser("класс/Аня-report.html"), inUser("класс/Боря-report.html"),
                                        inUser("Ki-report.html")})); // the girl who played, beside the class
    EXPECT_EQ(made.toOpen, std::vector<std::string>{inUser("класс/класс.html")});
    EXPECT_THAT(readInUser("класс/класс.csv"), HasSubstr("\r\nАня;8;5;63;3;04.03.2024;4;;\r\n"));
    EXPECT_THAT(readInUser("класс/класс.html"), HasSubstr("<a href=\"класс.csv\">"));
}

// In a game folder that refuses some pages only, the box names each child whose page failed.
TEST_F(WhereWritten, ATeachersBoxNamesTheChildAndTheClassNotTheFiles) {
    fs::create_directories(gameFolder.path() / DiskFiles::fromUtf8("класс/Аня-report.html"));
    fs::create_directories(gameFolder.path() / DiskFiles::fromUtf8("класс/класс.csv"));
    ASSERT_TRUE(writeBytes(DiskFiles::fromUtf8(game.path("класс/список.tsv")), "1\tАня\r\n2\tБоря\r\n"));
    const ReportsMade made = writeReportsWhereWritable(game, &user, "key", clock);
    EXPECT_EQ(made.problem,
              "Отчёт ребёнка «Аня» не записан (это папка, а не файл).\nТаблица класса для учёта "
              "не записана (это папка, а не файл).");
    EXPECT_EQ(made.written,
              (std::vector<std::string>{"класс/класс.html", "класс/Боря-report.html", "Ki-report.html"}));
    // No link to a table that is not there.
    EXPECT_THAT(readBytes(DiskFiles::fromUtf8(game.path("класс/класс.html"))),
                ::testing::Not(HasSubstr("класс.csv")));
}

} // namespace
