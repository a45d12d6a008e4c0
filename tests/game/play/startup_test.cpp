/*
 * Runs game.start() on a folder of content and checks both outcomes. On success the words, the
 * cover and the starting values are in the state and the sounds are preloaded; on failure start
 * returns false and leaves exactly one error naming the file. The content has to be spoiled before
 * start is called, since start is what reads it.
 */
#include "game_fixture.h"

#include <chrono>
#include <functional>

using namespace vext;
using namespace vext::test;

using StartUp = GameTest;

TEST_F(StartUp, ReadsTheWordsLoadsTheCoverAndSetsTheStartValues) {
    ASSERT_TRUE(game.start());
    const GameState& s = game.state();
    EXPECT_TRUE(view.shown(Ctl::ExitButton));
    // Words count from 1, so a list of 116 fills words[1] to words[116] and leaves 117 empty.
    EXPECT_EQ(s.words[1], "w1");
    EXPECT_EQ(s.words[116], "w116");
    EXPECT_TRUE(s.words[117].empty());
    EXPECT_EQ(s.exposure, 6);
    EXPECT_EQ(s.barX, 50);
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.profile, 0);
    ASSERT_TRUE(s.cover);
    // The fake picture keeps the bytes it was made from, which lets the test see that the cover is
    // the whole of pz200.bmp.
    EXPECT_EQ(static_cast<const FakePicture&>(*s.cover).bytes, readFile("pz200.bmp"));
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.preloaded,
              Strings({path("Sounds/Drum1.wav"), path("Sounds/Boing.wav"), path("Sounds/Drum2.wav")}));
    // Only the two profile pictures and the exit button are up.
    EXPECT_EQ(view.visibleControls(), std::vector<Ctl>({Ctl::ExitButton, Ctl::GirlPicture, Ctl::BoyPicture}));
}

TEST_F(StartUp, FailsWithOneErrorNamingTheFileWhenContentIsMissingOrBroken) {
    struct Case {
        const char* name;
        std::function<void(GameWorld&)> spoil;
        const char* file;
    };
    const Case cases[] = {
        {"no word list", [](GameWorld& t) { t.remove("Word116.str"); }, "Word116.str"},
        {"no cover", [](GameWorld& t) { t.remove("pz200.bmp"); }, "pz200.bmp"},
        {"cover is no bitmap", [](GameWorld& t) { t.writeFile("pz200.bmp", "GIF89a not a bitmap"); },
         "pz200.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld t;
        c.spoil(t);
        EXPECT_FALSE(t.game.start());
        ASSERT_EQ(t.view.errors.size(), 1);
        EXPECT_THAT(t.view.errors[0], HasSubstr(c.file));
        EXPECT_EQ(t.game.state().profile, 0);
    }
}

TEST_F(StartUp, AListShorterThanTheBoardNeedsIsRefusedNamingHowManyWordsItHasAndNeeds) {
    // The upper levels draw word numbers up to 115. Sixty words would do for level 2, whose top is
    // 59, but such a list is refused at start all the same.
    std::string list;
    for (int i = 1; i <= 60; ++i) list += "w" + std::to_string(i) + "\r\n";
    writeFile("Word116.str", list);
    EXPECT_FALSE(game.start());
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_THAT(view.errors[0], HasSubstr("Word116.str"));
    EXPECT_THAT(view.errors[0], HasSubstr("60 слов"));
    EXPECT_THAT(view.errors[0], HasSubstr("не меньше 115"));
}

// However large or endless the word list is, only what the game uses is read: start-up stays fast
// and small, and the list is judged by its first lines.
TEST_F(StartUp, AHugeOrEndlessWordListIsReadOnlyAsFarAsTheGameUsesIt) {
    // None of the cases contains a line break: the stretched file reads as zeros, the binary one
    // is 3 MiB of 0xFF, and /dev/zero never ends. A reader looking for the end of the first line
    // would go through gigabytes or never return.
    struct Case {
        const char* name;
        std::function<void(GameWorld&)> make;
    };
    std::vector<Case> cases = {
        {"two gigabytes, sparse",
         [](GameWorld& t) {
             std::filesystem::remove(t.fsPath("Word116.str"));
             t.writeFile("Word116.str", "");
             // Just under 2 GB: the Windows C runtime sets a file's size in a signed 32-bit number.
             std::filesystem::resize_file(t.fsPath("Word116.str"), (2ull << 30) - 1);
         }},
        {"binary", [](GameWorld& t) { t.writeFile("Word116.str", std::string(3u << 20, '\xFF')); }},
    };
#ifdef __unix__
    cases.push_back({"endless", [](GameWorld& t) {
                         std::filesystem::remove(t.fsPath("Word116.str"));
                         std::filesystem::create_symlink("/dev/zero", t.fsPath("Word116.str"));
                     }});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld t;
        c.make(t);
        // steady_clock is not moved by changes to the system time, so the limit measures only the
        // start.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(t.game.start()); // no 115 lines in any of them
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ASSERT_EQ(t.view.errors.size(), 1u);
        EXPECT_THAT(t.view.errors[0], HasSubstr("Word116.str"));
    }
}
