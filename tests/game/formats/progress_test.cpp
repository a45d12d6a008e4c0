/*
 * Runs the progress parser over a table of whole file contents and compares the score, the
 * exposure and whether an error came back, then pins the exact bytes the writer produces. Each
 * case is parsed on its own, so the order of the rows does not matter.
 */
#include "progress.h"

#include <gtest/gtest.h>

using vext::formatProgress;
using vext::parseProgress;

namespace {
struct Case {
    const char* name;
    std::string bytes;
    // An empty value is not the same as 0: "23\r\n" gives exposure 0 without an error, while "1O"
    // (a letter O) leaves it empty with one. A bad score empties both, even when the second line
    // is a good 10.
    std::optional<int> score, exposure;
    bool error;
};
} // namespace

TEST(ProgressFile, ReadsScoreAndExposureAsTheGameAlwaysHas) {
    const Case cases[] = {
        {"as the game writes it", "23\r\n10\r\n", 23, 10, false},
        {"lf only", "23\n10\n", 23, 10, false},
        {"tabs and blanks before numbers", "\t 23\r\n  \t10\r\n", 23, 10, false},
        {"blank first line is passed over", "\r\n23\r\n10\r\n", 23, 10, false},
        {"text after a number is skipped", "23 points\r\n10 s\r\n", 23, 10, false},
        {"missing second line counts 0", "23\r\n", 23, 0, false},
        {"empty file", "", 0, 0, false},
        {"negative score", "-5\r\n4\r\n", -5, 4, false},
        {"plus sign", "+7\r\n4\r\n", 7, 4, false},
        {"largest score", "2147483647\r\n6\r\n", 2147483647, 6, false},
        {"smallest score", "-2147483648\r\n6\r\n", -2147483648, 6, false},
        {"letters in the score", "12abc\r\n10\r\n", std::nullopt, std::nullopt, true},
        {"score too large", "99999999999\r\n10\r\n", std::nullopt, std::nullopt, true},
        {"a lone sign", "-\r\n10\r\n", std::nullopt, std::nullopt, true},
        {"bad exposure keeps the score", "23\r\n1O\r\n", 23, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vext::ProgressRead read = parseProgress(c.bytes);
        EXPECT_EQ(read.score, c.score);
        EXPECT_EQ(read.exposure, c.exposure);
        // Only the presence of an error text is compared, so its wording may change without
        // breaking the cases.
        EXPECT_EQ(!read.error.empty(), c.error) << read.error;
    }
}

TEST(ProgressFile, IsWrittenAsTwoCrLfLines) {
    EXPECT_EQ(formatProgress(23, 10), std::string("23\r\n10\r\n"));
    EXPECT_EQ(formatProgress(-5, 2), std::string("-5\r\n2\r\n"));
}
