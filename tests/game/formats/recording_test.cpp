// A word's recording, checked before it is played.
#include "voice.h"
#include "wav_fixture.h"

#include <gtest/gtest.h>

using namespace vext;
using namespace vext::test;

TEST(Recording, IsPlayedOnlyWhenWholeAndOfAFormEveryPlayerTakes) {
    const std::string good = wav();
    struct Case {
        const char* what;
        std::string bytes;
        // Set when the bytes are only the beginning of a longer file. The third row passes the
        // same bytes as the first, so this flag alone causes the refusal.
        bool truncated;
        int durationMs; // 0: refused
    } cases[] = {
        {"mono 16 bits", good, false, 500},
        {"stereo 8 bits, a list chunk of odd length first",
         wav({2, 8, 8000, 16000, 1, "LIST" + le(3, 4) + "abc" + std::string(1, '\0')}), false, 2000},
        {"longer than the game reads", good, true, 0},
        {"empty file", "", false, 0},
        {"a bitmap", "BM" + std::string(100, '\0'), false, 0},
        {"cut inside the sound", good.substr(0, good.size() - 10), false, 0},
        {"cut inside the format", good.substr(0, 30), false, 0},
        {"compressed (MP3 in WAV)", wav({1, 16, 22050, 100, 0x55, ""}), false, 0},
        {"24 bits", wav({1, 24, 22050, 100, 1, ""}), false, 0},
        {"no sound at all", wav({1, 16, 22050, 0, 1, ""}), false, 0},
        {"a chunk claiming 4 GB", "RIFF" + le(100, 4) + "WAVE" + "junk" + le(0xFFFFFFFFu, 4), false, 0},
    };
    // A refusal must also report 0 ms. The stereo row holds 16000 frames at 8000 a second, hence
    // 2000 ms whatever the channel count. Its 3-byte LIST chunk carries a pad byte, because RIFF
    // chunks start at even offsets; a reader that ignored it would look for the next chunk one
    // byte early.
    for (const Case& c : cases) {
        const RecordingCheck check = checkRecording(c.bytes, c.truncated);
        EXPECT_EQ(check.ok(), c.durationMs > 0) << c.what << ": " << check.problem;
        EXPECT_EQ(check.durationMs, c.durationMs) << c.what;
    }
}
