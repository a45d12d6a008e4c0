// Paths in the Windows edition's messages: the game names files inside its folder with «/», and a
// Windows grown-up reads them with «\» only.
#include "disk_files.h"
#include "reasons.h"

#include <gtest/gtest.h>

TEST(MessagePaths, UseOnlyTheBackslash) {
    const vext::DiskFiles files(std::filesystem::path(L"C:/Игры/Быстрое чтение"));
    const std::string shown[] = {
        files.path("voices/прежние/лев.wav"),
        files.folder(),
        vext::fileProblem("класс/Аня К..txt", "нет доступа"),
        vext::shownPath("voices/прежние/лев.wav"),
    };
    for (const std::string& s : shown) {
        EXPECT_EQ(s.find('/'), std::string::npos) << s;
        EXPECT_NE(s.find('\\'), std::string::npos) << s;
    }
    EXPECT_EQ(vext::shownPath("класс/прежние"), "класс\\прежние");
}
