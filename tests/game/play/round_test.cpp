/*
 * Plays rounds against a fake view, clock and random source, and checks both the screen and the
 * state. A round goes from startClicked, which draws and shows the words, through exposureEnded or
 * secondTick, which bring the board once the time has passed, to slotClicked and nextClicked. The
 * tests move the clock by hand and queue the draws, so a step can be checked to the millisecond
 * and to the slot. Tests that run several cases build a fresh GameWorld for each.
 */
#include "game_fixture.h"
#include "reasons.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace vext;
using namespace vext::test;

using Round = GameTest;

TEST_F(Round, ChoosingALevelBringsTheStartPictureAndPutsAwayTheProfiles) {
    startAtLevel(3);
    EXPECT_EQ(game.state().level, 3);
    EXPECT_EQ(view.visibleControls(),
              std::vector<Ctl>({Ctl::ExitButton, Ctl::StartPicture, Ctl::ChangePlayerButton}));
}

// The label joins the words in draw order, not by number: draws 30 and 4 give "w30, w4".
TEST_F(Round, TheWordsShowInTheLevelsBoxInTheOrderDrawn) {
    struct Case {
        int level;
        std::initializer_list<int> words;
        const char* text;
    };
    for (const Case& c : {Case{1, {7}, "w7"}, Case{2, {30, 4}, "w30, w4"}, Case{3, {5, 17, 2}, "w5, w17, w2"},
                          Case{5, {1, 2, 3, 4, 5}, "w1, w2, w3, w4, w5"}}) {
        SCOPED_TRACE(c.text);
        GameWorld t;
        t.startAtLevel(c.level);
        t.random.queueWords(c.words);
        t.game.startClicked();
        EXPECT_EQ(t.game.state().wordsText, c.text);
        EXPECT_TRUE(t.view.shown(wordBox(c.level)));
        EXPECT_EQ(t.view.textOf(wordBox(c.level)), c.text);
        EXPECT_TRUE(t.view.shown(Ctl::SecondsLabel));
        EXPECT_EQ(t.view.textOf(Ctl::SecondsLabel), "0");
        EXPECT_FALSE(t.view.shown(Ctl::StartPicture));
        EXPECT_TRUE(t.view.shown(Ctl::ScoreLabel));
        EXPECT_EQ(t.view.textOf(Ctl::ScoreLabel), " 0 ");
        EXPECT_FALSE(t.view.shown(Ctl::Slot1)); // the board waits for the exposure to end
    }
}

// Seven draws give three words: 9 is kept, the next two 9s are refused, 40 is kept, 9 and 40 are
// refused again, and 2 completes level 3.
TEST_F(Round, AWordAlreadyDrawnIsDrawnAgain) {
    startAtLevel(3);
    random.queueWords({9, 9, 9, 40, 9, 40, 2});
    game.startClicked();
    EXPECT_EQ(game.state().wordsText, "w9, w40, w2");
}

// Seeded draws over many rounds: each level reaches exactly the top of its range, never beyond.
TEST_F(Round, EachLevelDrawsFromItsOwnWordRange) {
    struct Case {
        int level, top;
    };
    for (const Case& c : {Case{1, 39}, Case{2, 59}, Case{3, 115}, Case{5, 115}}) {
        SCOPED_TRACE(c.level);
        GameWorld t;
        t.startAtLevel(c.level);
        int lowest = 999, highest = 0, fillerHighest = 0;
        for (int round = 0; round < 300; ++round) {
            // slotWord is read with no time passed: the board is already laid out while the words
            // are on show, and the exposure only decides when it is seen.
            t.game.startClicked();
            const GameState& s = t.game.state();
            std::set<int> board;
            for (int i = 1; i <= c.level; ++i) {
                lowest = std::min<int>(lowest, s.shown[i]);
                highest = std::max<int>(highest, s.shown[i]);
            }
            for (int k = 1; k <= 12; ++k) {
                board.insert(s.slotWord[k]);
                fillerHighest = std::max<int>(fillerHighest, s.slotWord[k]);
            }
            ASSERT_EQ(board.size(), 12u) << "a word twice on the board";
            ASSERT_EQ(s.shownSet.size(), c.level) << "a word twice in one round";
            t.game.nextClicked();
        }
        EXPECT_EQ(lowest, 1);
        EXPECT_EQ(highest, c.top);
        EXPECT_EQ(fillerHighest, c.top);
        EXPECT_TRUE(t.view.errors.empty());
    }
}

// The draws are the numbers 1 to 12, each once, so a word's number is also its rank among the
// twelve. Slot 1 takes the eighth smallest, here a filler, and slot 2 the smallest, here a shown
// word. expected[0] is padding, as slots count from 1.
TEST_F(Round, TheBoardPlacesTwelveWordsByTheirRank) {
    startAtLevel(5);
    random.queueWords({3, 11, 1, 7, 12, 2, 4, 5, 6, 8, 9, 10}); // five shown, then seven fillers
    game.startClicked();
    const int expected[13] = {0, 8, 1, 3, 7, 12, 2, 4, 11, 9, 10, 6, 5};
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(game.state().slotWord[k], expected[k]) << "slot " << k;
        EXPECT_EQ(wordIn(view, k), expected[k]) << "picture in slot " << k;
    }
}

TEST_F(Round, FillersNeverRepeatNorMatchAShownWord) {
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        GameWorld t;
        t.startAtLevel(level);
        std::set<int> expected;
        for (int w = 1; w <= level; ++w) {
            // The queue holds raw draws, which count from 0: word w goes in as w - 1.
            t.random.queue.push_back(w - 1);
            expected.insert(w);
        }
        // Each filler's draw first hits a shown word and the filler before it, and is drawn again.
        const int fillers = 12 - level;
        // At level 1 the first filler takes the draws for words 1 and 20, the second those for 1,
        // 20 and 21, of which only the last is kept. That makes 1 + 2 + 10 * 3 = 33 draws for
        // twelve words. An empty queue afterwards shows that the refused draws were taken too.
        for (int i = 0; i < fillers; ++i) {
            t.random.queue.push_back(1 - 1);
            if (i > 0) t.random.queue.push_back(20 + i - 1 - 1);
            t.random.queue.push_back(20 + i - 1);
            expected.insert(20 + i);
        }
        t.game.startClicked();
        EXPECT_TRUE(t.random.queue.empty());
        std::set<int> board;
        for (int k = 1; k <= 12; ++k) board.insert(t.game.state().slotWord[k]);
        EXPECT_EQ(board, expected);
    }
}

// The exposure lasts exactly the chosen time on the monotonic clock, whatever the timers do.
TEST_F(Round, TheBoardReplacesTheWordsWhenExactlyTheChosenTimeHasPassed) {
    for (int exposure : {2, 6, 12}) {
        SCOPED_TRACE(exposure);
        GameWorld t;
        t.startAtLevel(2);
        t.game.state().exposure = static_cast<std::uint16_t>(exposure);
        t.clock.now = 3'599'000 - 500; // just before the turn of an hour of a clock that runs on
        t.random.queueWords({3, 4});
        t.game.startClicked();
        EXPECT_EQ(t.view.exposureTimerMs, exposure * 1000);

        t.clock.advance(exposure * 1000 - 1); // a timer that fires a millisecond early
        t.game.exposureEnded();
        // The ticker can end an exposure too, so it must keep to the same limit as the timer.
        t.game.secondTick();
        EXPECT_TRUE(t.view.shown(Ctl::WordBox2));
        EXPECT_FALSE(t.view.shown(Ctl::Slot1));
        EXPECT_EQ(t.view.exposureTimerMs, 1); // waits for the rest

        t.clock.advance(1);
        t.game.exposureEnded();
        EXPECT_FALSE(t.view.shown(Ctl::WordBox2));
        EXPECT_FALSE(t.view.shown(Ctl::SecondsLabel));
        for (int k = 1; k <= 12; ++k) EXPECT_TRUE(t.view.shown(slot(k))) << k;
        EXPECT_EQ(t.game.state().openSlots.size(), 12);
        // The empty frame of the progress bar, silver on green.
        ASSERT_FALSE(t.view.rects.empty());
        // The frame is 50 wide for each word of the level: at level 2 it runs from 340 to 440.
        EXPECT_EQ(t.view.rects.back(), (SurfaceRect{colour::silver, colour::green, 340, 2, 440, 52}));
    }
}

// At 3400 ms the label shows whole seconds, rounded down to 3. At 3400 + 2600 = 6000 ms, the
// default exposure, the tick itself opens the board without a call of exposureEnded.
TEST_F(Round, TheSecondsTickerCountsAndAlsoEndsAnOverdueExposure) {
    startAtLevel(1);
    random.queueWords({5});
    game.startClicked();
    clock.advance(3400);
    game.secondTick();
    EXPECT_EQ(view.textOf(Ctl::SecondsLabel), "3");
    EXPECT_TRUE(view.shown(Ctl::WordBox1));
    clock.advance(2600);
    game.secondTick();
    EXPECT_TRUE(view.shown(Ctl::Slot5));
    EXPECT_FALSE(view.shown(Ctl::WordBox1));
    const auto drawn = view.drawnInto.size();
    game.secondTick(); // once per round only
    EXPECT_EQ(view.drawnInto.size(), drawn);
}

// Leaves a level 4 round after one of its four words is found. The score stays at 7, while hits go
// back to 0, barX to its starting 50, and the picked slot, disabled by the click, is enabled
// again.
TEST_F(Round, TheNextPictureClearsTheBoardAndDrawsTheNextFrame) {
    startAtLevel(4, "7\r\n6\r\n");
    playToBoard({1, 2, 3, 4});
    game.slotClicked(slotOf(1));
    const auto stickers = view.visibleControls();
    // Emptied so that the comparison below sees only what nextClicked draws: first the old bar is
    // painted over, then the new frame, 4 * 50 wide.
    view.rects.clear();
    game.nextClicked();
    EXPECT_EQ(view.rects, (std::vector<SurfaceRect>{{colour::green, colour::green, 290, 2, 640, 52},
                                                    {colour::silver, colour::green, 340, 2, 540, 52}}));
    for (int k = 1; k <= 12; ++k) {
        EXPECT_FALSE(view.shown(slot(k)));
        EXPECT_TRUE(view.isEnabled(slot(k)));
    }
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(view.shown(speedButton(n)));
    EXPECT_TRUE(view.shown(Ctl::StartPicture));
    EXPECT_FALSE(view.shown(Ctl::NextPicture));
    EXPECT_EQ(game.state().score, 7);
    EXPECT_EQ(game.state().barX, 50);
    EXPECT_EQ(game.state().hits, 0);
    EXPECT_TRUE(view.shown(Ctl::Sticker1));
}

// Button 6 stands for 2 seconds and button 5 for 12, so the value does not follow the button's
// number. The timer armed by startClicked is therefore 2000.
TEST_F(Round, AnExposureButtonBetweenRoundsTimesTheNextRound) {
    startAtLevel(1);
    playToBoard({5});
    game.slotClicked(slotOf(5));
    game.nextClicked();
    game.exposure6Clicked();
    game.startClicked();
    EXPECT_EQ(view.exposureTimerMs, 2000);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(view.shown(speedButton(n)));
    game.exposure5Clicked();
    EXPECT_EQ(game.state().exposure, 12);
}

// Whatever is wrong with a picture, the box says it in Russian and names the file.
TEST_F(Round, ABrokenPictureIsNamedWithItsReasonInRussian) {
    struct Case {
        const char* name;
        std::function<void(GameWorld&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](GameWorld& t) { t.remove("subjects/w3.bmp"); }, "файл не найден"},
        {"a folder",
         [](GameWorld& t) {
             // The file has to go first: create_directories cannot make a folder where a file
             // stands.
             t.remove("subjects/w3.bmp");
             std::filesystem::create_directories(t.fsPath("subjects/w3.bmp"));
         },
         "это папка"},
        {"not a picture", [](GameWorld& t) { t.writeFile("subjects/w3.bmp", "GIF89a"); },
         "это не картинка BMP"},
        // Cut short after its headers: its pixels are not all there.
        {"truncated", [](GameWorld& t) { t.writeFile("subjects/w3.bmp", subjectPicture(3).substr(0, 60)); },
         "картинка повреждена"},
        {"too large",
         [](GameWorld& t) {
             // Offset 18 of a BMP holds its width as four little-endian bytes, so FF FF 00 00
             // makes 65535. The length 4 is passed because the literal contains zero bytes.
             t.writeFile("subjects/w3.bmp", flatBitmap(1, 1, {}).replace(18, 4, "\xFF\xFF\0\0", 4));
         },
         "слишком велика"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld t;
        c.spoil(t);
        t.startAtLevel(2);
        t.random.queueWords({3, 8});
        t.game.startClicked();
        ASSERT_EQ(t.view.errors.size(), 1u);
        EXPECT_THAT(t.view.errors[0], HasSubstr(shownPath("subjects/w3.bmp")));
        EXPECT_THAT(t.view.errors[0], HasSubstr(c.reason));
        EXPECT_TRUE(t.view.shown(Ctl::NextPicture)); // the round is over, without a point
    }
}

TEST_F(Round, AMissingPictureGivesOneErrorAndEndsTheRoundWithoutAPoint) {
    remove("subjects/w3.bmp");
    startAtLevel(2);
    random.queueWords({3, 8});
    game.startClicked();
    ASSERT_EQ(view.errors.size(), 1);
    EXPECT_THAT(view.errors[0], HasSubstr(shownPath("subjects/w3.bmp")));
    EXPECT_FALSE(view.shown(Ctl::WordBox2));
    EXPECT_FALSE(view.shown(Ctl::SecondsLabel));
    EXPECT_TRUE(view.shown(Ctl::NextPicture));
    // Twenty seconds is well past the 6-second exposure, so a tick that still opened the board, or
    // reported the picture again, would show up here.
    for (int tick = 0; tick < 20; ++tick) {
        clock.advance(1000);
        game.secondTick();
    }
    EXPECT_EQ(view.errors.size(), 1);
    EXPECT_FALSE(view.shown(Ctl::Slot1));
    EXPECT_EQ(game.state().score, 0);

    game.nextClicked(); // play goes on
    playToBoard({4, 8});
    EXPECT_TRUE(view.shown(Ctl::Slot1));
}

// The word becomes part of a file name, so it must be a plain one. Refused are path separators, a
// drive prefix, the parent folder, Windows device names in either case or with an extension,
// wildcards, a tab, and a space or dot at an edge; Windows drops those at the end of a name.
TEST_F(Round, AWordThatWouldLeadOutOfTheSubjectsFolderIsRefused) {
    for (const char* word : {"../Ki", "a/b", "a\\b", "C:x", "..", "CON", "con.txt", "LPT1", "a*b", "a?b",
                             "a\tb", "кот.", " кот", "кот "}) {
        SCOPED_TRACE(word);
        GameWorld t;
        t.startAtLevel(1);
        t.game.state().words[6] = std::string(word);
        t.random.queueWords({6});
        t.game.startClicked();
        ASSERT_EQ(t.view.errors.size(), 1);
        EXPECT_THAT(t.view.errors[0], HasSubstr(word));
        EXPECT_TRUE(t.view.shown(Ctl::NextPicture));
    }
}
