// The game folder on disk, where the systems differ: replacing a file in one step, names in
// Cyrillic, long and endless files.
#include "disk_files.h"
#include "reasons.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifdef __unix__
#include <sys/stat.h>
#endif

using vext::DiskFiles;
using vext::test::readBytes;
using vext::test::TempFolder;
using vext::test::writeBytes;

namespace fs = std::filesystem;

TEST(DiskFiles, ReplacesAFileWholeUnderACyrillicNameAndLeavesNothingBeside) {
    TempFolder dir;
    DiskFiles files(dir.path() / DiskFiles::fromUtf8("Игра ребёнка"));
    fs::create_directories(dir.path() / DiskFiles::fromUtf8("Игра ребёнка"));
    const std::string name = "Ёжик.txt";
    EXPECT_FALSE(files.exists(name));
    EXPECT_FALSE(files.replace(name, "1\r\n6\r\n"));
    EXPECT_FALSE(files.replace(name, "23\r\n10\r\n")); // over an existing file
    EXPECT_TRUE(files.exists(name));
    const vext::FileRead read = files.read(name, 100);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.bytes, "23\r\n10\r\n");
    EXPECT_FALSE(read.truncated);
    int entries = 0;
    for ([[maybe_unused]] const auto& e :
         fs::directory_iterator(dir.path() / DiskFiles::fromUtf8("Игра ребёнка")))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(DiskFiles, AFailedReplaceLeavesTheOldFileAsItWas) {
    TempFolder dir;
    DiskFiles files(dir.path());
    // The file to replace is a folder: the new bytes cannot take its place.
    fs::create_directories(dir.path() / "Ki.txt" / "inside");
    ASSERT_TRUE(writeBytes(dir.path() / "Ki.txt" / "inside" / "keep", "kept"));
    EXPECT_TRUE(files.replace("Ki.txt", "5\r\n6\r\n"));
    EXPECT_EQ(readBytes(dir.path() / "Ki.txt" / "inside" / "keep"), "kept");
    EXPECT_FALSE(fs::exists(dir.path() / "Ki.txt.new"));
}

TEST(DiskFiles, ReadsNoMoreThanTheLimitAndTellsMissingFilesAndFolders) {
    TempFolder dir;
    DiskFiles files(dir.path());
    ASSERT_TRUE(writeBytes(dir.path() / "big.txt", std::string(200000, '7')));
    const vext::FileRead big = files.read("big.txt", 1000);
    EXPECT_EQ(big.bytes.size(), 1000u);
    EXPECT_TRUE(big.truncated);
    EXPECT_EQ(files.read("none.txt", 10).error, std::errc::no_such_file_or_directory);
    fs::create_directories(dir.path() / "folder");
    EXPECT_EQ(files.read("folder", 10).error, std::errc::is_a_directory);
    // The end of a file, for the newest rounds of a long history; a short file comes whole.
    ASSERT_TRUE(writeBytes(dir.path() / "lines.txt", "first\nsecond\nthird\n"));
    const vext::FileRead end = files.readEnd("lines.txt", 9);
    EXPECT_EQ(end.bytes, "nd\nthird\n");
    EXPECT_TRUE(end.truncated);
    const vext::FileRead whole = files.readEnd("lines.txt", 100);
    EXPECT_EQ(whole.bytes, "first\nsecond\nthird\n");
    EXPECT_FALSE(whole.truncated);
    EXPECT_EQ(files.readEnd("folder", 10).error, std::errc::is_a_directory);
}

#ifdef __unix__
// A pipe would block the reader until something writes into it, and a device never ends: neither
// is read, at once.
TEST(DiskFiles, ReadsOnlyPlainFiles) {
    TempFolder dir;
    DiskFiles files(dir.path());
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.path() / "endless");
    for (const char* name : {"pipe", "endless"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.read(name, 10).error, std::errc::invalid_seek);
        EXPECT_EQ(files.readEnd(name, 10).error, std::errc::invalid_seek);
    }
    EXPECT_EQ(vext::reasonText(std::make_error_code(std::errc::invalid_seek)),
              "это не обычный файл, а канал или устройство");
}
#endif

// The history's appends: a header for a new or empty file, a line break after a torn last line,
// and nothing already there changed; a folder in the file's place is an error.
TEST(DiskFiles, AppendsLinesAfterWhatIsThereOnALineOfTheirOwn) {
    TempFolder dir;
    DiskFiles files(dir.path());
    const std::string name = "Ёжик-history.csv";
    struct Case {
        const char* name;
        std::string before, after;
    };
    for (const Case& c : {Case{"missing", "<missing>", "H\r\nL1\r\n"}, Case{"empty", "", "H\r\nL1\r\n"},
                          Case{"whole", "H\r\nL0\r\n", "H\r\nL0\r\nL1\r\n"},
                          Case{"torn", "H\r\nL0\r\nL", "H\r\nL0\r\nL\nL1\r\n"}}) {
        SCOPED_TRACE(c.name);
        fs::remove(dir.path() / DiskFiles::fromUtf8(name));
        if (c.before != "<missing>") {
            ASSERT_TRUE(writeBytes(dir.path() / DiskFiles::fromUtf8(name), c.before));
        }
        EXPECT_FALSE(files.append(name, "L1\r\n", "H\r\n"));
        EXPECT_EQ(readBytes(dir.path() / DiskFiles::fromUtf8(name)), c.after);
    }
    EXPECT_FALSE(files.append(name, "L2\r\n", "H\r\n"));
    EXPECT_EQ(files.read(name, 100).bytes, "H\r\nL0\r\nL\nL1\r\nL2\r\n");

    fs::create_directories(dir.path() / "folder.csv");
    EXPECT_TRUE(files.append("folder.csv", "L\r\n", "H\r\n"));
    EXPECT_TRUE(files.append("no-such-folder/x.csv", "L\r\n", "H\r\n"));
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

// The copy kept of an unreadable progress file: a folder or a taken name fail as such, and every
// reason the disk or the library gives reaches the box in Russian (the library says «Invalid
// argument» for a folder, the system its own words in its own language).
TEST(DiskFiles, ACopyFailsForAFolderOrATakenNameAndEveryReasonIsSaidInRussian) {
    TempFolder dir;
    DiskFiles files(dir.path());
    fs::create_directories(dir.path() / "Ki.txt" / "inside");
    ASSERT_TRUE(writeBytes(dir.path() / "Tu.txt", "1\r\n8\r\n"));
    ASSERT_TRUE(writeBytes(dir.path() / "Tu.txt.old", "older"));
    EXPECT_EQ(files.copy("Ki.txt", "Ki.txt.old"), std::errc::is_a_directory);
    EXPECT_EQ(files.copy("Tu.txt", "Tu.txt.old"), std::errc::file_exists);
    EXPECT_EQ(readBytes(dir.path() / "Tu.txt.old"), "older");
    EXPECT_FALSE(fs::exists(dir.path() / "Ki.txt.old"));

    const auto latinFree = [](const std::string& s) {
        return std::none_of(s.begin(), s.end(),
                            [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
    };
    for (const std::error_code e :
         {files.copy("Ki.txt", "Ki.txt.old"), files.copy("Tu.txt", "Tu.txt.old"),
          std::make_error_code(std::errc::invalid_argument), std::make_error_code(std::errc::protocol_error),
          std::error_code(12345, std::system_category()),
          std::make_error_code(std::errc::device_or_resource_busy)}) {
        SCOPED_TRACE(e.message());
        EXPECT_TRUE(latinFree(vext::reasonText(e))) << vext::reasonText(e);
        EXPECT_FALSE(vext::reasonText(e).empty());
    }
}

// The check that a read-only folder is told by: a scratch file made and removed, one left by a game
// stopped in between replaced, and a folder that is not there refused.
TEST(DiskFiles, TheWriteCheckLeavesNothingBehindAndFailsWhereNoFileCanBeMade) {
    TempFolder dir;
    DiskFiles files(dir.path());
    EXPECT_FALSE(files.checkWritable(""));
    ASSERT_TRUE(writeBytes(dir.path() / ".PVext-write-check.tmp", ""));
    EXPECT_FALSE(files.checkWritable(""));
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(DiskFiles(dir.path() / "gone").checkWritable(""), std::errc::no_such_file_or_directory);
    EXPECT_EQ(files.folder(), DiskFiles::toUtf8(dir.path()));
}
