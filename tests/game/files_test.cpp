// The game folder on disk, where the systems differ: replacing a file in one step, names in
// Cyrillic, long and endless files.
#include "disk_files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    // The calls return a std::error_code, which converts to false when there is no error, so
    // EXPECT_FALSE here means the write succeeded.
    EXPECT_FALSE(files.replace(name, "1\r\n6\r\n"));
    EXPECT_FALSE(files.replace(name, "23\r\n10\r\n")); // over an existing file
    EXPECT_TRUE(files.exists(name));
    // The limit of 100 is well above the 8 bytes of the second write, so the read must come back
    // whole and not marked as truncated.
    const vext::FileRead read = files.read(name, 100);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.bytes, "23\r\n10\r\n");
    EXPECT_FALSE(read.truncated);
    int entries = 0;
    for ([[maybe_unused]] const auto& e :
         fs::directory_iterator(dir.path() / DiskFiles::fromUtf8("Игра ребёнка")))
        ++entries;
    // One entry after two writes shows that the second took the place of the first and that no
    // scratch file stayed beside it.
    EXPECT_EQ(entries, 1);
}

TEST(DiskFiles, AFailedReplaceLeavesTheOldFileAsItWas) {
    TempFolder dir;
    DiskFiles files(dir.path());
    // The file to replace is a folder: the new bytes cannot take its place.
    fs::create_directories(dir.path() / "Ki.txt" / "inside");
    // A file deep inside makes damage visible: had the failed replace emptied or removed the
    // folder, this content would be gone.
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
    // Of 200000 bytes only the first 1000 come back, and the truncated flag lets a caller tell a
    // cut file from a whole one.
    EXPECT_EQ(big.bytes.size(), 1000u);
    EXPECT_TRUE(big.truncated);
    // Comparing with std::errc matches the portable condition, so the system's own error number
    // may differ between platforms.
    EXPECT_EQ(files.read("none.txt", 10).error, std::errc::no_such_file_or_directory);
    fs::create_directories(dir.path() / "folder");
    EXPECT_EQ(files.read("folder", 10).error, std::errc::is_a_directory);
}
