#include "exposure_frames.h"

#include <gtest/gtest.h>

#include <optional>

namespace vext::form {
namespace {

using Frame = ExposureFrames::Frame;

// A front-end on a clock the test moves by hand, with a timer that only records how it was set.
struct FakeFrontEnd {
    double now = 1000;
    std::optional<double> due; // when the timer fires, on the fake clock
    int starts = 0;
    ExposureFrames frames{{[this] { return now; },
                           [this](int ms) {
                               due = now + ms;
                               ++starts;
                           },
                           [this] { due.reset(); }}};

    // The game's round: the words set, the timer started for the whole exposure.
    void roundStarts(int exposureMs) { frames.start(exposureMs); }
    // A paint of a word box (or of another control) at `at`, whose frame is on the screen `flushMs` later.
    Frame paint(bool wordBox, double at, double flushMs = 0) {
        now = at;
        const Frame f = frames.painted(wordBox);
        now += flushMs;
        if (f != Frame::None) frames.onScreen(f);
        return f;
    }
    // The timer fires `lateMs` after it was due and the game shows the board (as Game::showBoard does).
    void timerFiresAndTheBoardComes(double lateMs) {
        ASSERT_TRUE(due);
        now = *due + lateMs;
        due.reset();
        frames.fired([this] {
            for (int k = 1; k <= 12; ++k) frames.visibilityChanged(slot(k), true);
            frames.visibilityChanged(Ctl::WordBox1, false);
            frames.stop();
        });
    }
};

TEST(ExposureFrames, aRoundArmsTheTimerAtOnceAndAgainFromTheWordsFrame) {
    FakeFrontEnd f;
    f.roundStarts(2000);
    EXPECT_EQ(f.due, 3000);                       // should no frame come, the exposure still ends
    EXPECT_EQ(f.paint(false, 1002), Frame::None); // another control's paint is not the words'
    EXPECT_EQ(f.paint(true, 1004, 1), Frame::Words);
    EXPECT_EQ(f.due, 1005 + 2000); // no board cost known yet: the whole exposure from the words' frame
    EXPECT_EQ(f.frames.leadMs(), 0);
    EXPECT_EQ(f.paint(true, 1100), Frame::None); // a repaint of the words is not their first frame
    EXPECT_EQ(f.starts, 2);
}

TEST(ExposureFrames, theBoardsFrameIsTimedFromWhenTheTimerWasDueAndShortensTheNextRounds) {
    FakeFrontEnd f;
    const double boardCosts[] = {6, 10, 8}; // timer woken late plus the board's paint and flush
    for (double cost : boardCosts) {
        f.roundStarts(2000);
        f.paint(true, f.now + 3);
        const double due = *f.due;
        f.timerFiresAndTheBoardComes(2);
        EXPECT_FALSE(f.due) << "the game stopped the timer with the board up";
        EXPECT_EQ(f.paint(true, f.now), Frame::None); // the word box hidden is not the board
        EXPECT_EQ(f.paint(false, due + cost - 1, 1), Frame::Board);
        EXPECT_EQ(f.paint(false, due + cost + 20), Frame::None); // noted once a round
        f.now += 5000;
    }
    EXPECT_DOUBLE_EQ(f.frames.onScreen().boardLatencyMs(), 8);
    // The next round's words come 3 ms late: the timer runs the exposure less the board's 8 ms
    // from their frame, and fires 5 ms before the game's own end of the exposure.
    f.roundStarts(4000);
    const double start = f.now;
    f.paint(true, start + 3);
    EXPECT_EQ(f.due, start + 3 + 4000 - 8);
    EXPECT_EQ(f.frames.leadMs(), 5);
}

TEST(ExposureFrames, theGameSettingTheTimerAgainInItsHandlerIsNoNewRound) {
    FakeFrontEnd f;
    f.roundStarts(2000);
    f.paint(true, 1004);
    f.now = *f.due;
    f.frames.fired([&f] { f.frames.start(30); }); // not yet due by the game's clock
    EXPECT_EQ(f.due, f.now + 30);
    EXPECT_EQ(f.paint(true, f.now + 1), Frame::None); // no words awaited
    f.frames.fired([] {});                            // and a handler that throws leaves no trace
    EXPECT_THROW(f.frames.fired([] { throw 1; }), int);
    f.roundStarts(2000);
    EXPECT_EQ(f.paint(true, f.now + 1), Frame::Words);
}

TEST(ExposureFrames, wordsSeenAfterTheRoundWasStoppedArmNothing) {
    FakeFrontEnd f;
    f.roundStarts(2000);
    f.frames.stop(); // the round ended at once (the player left)
    EXPECT_EQ(f.paint(true, 1010), Frame::None);
    EXPECT_FALSE(f.due);
    // A board shown outside the timer's handler (the one-second tick caught the end) is not timed.
    f.roundStarts(2000);
    f.frames.visibilityChanged(Ctl::Slot1, true);
    f.paint(true, 1020);
    EXPECT_EQ(f.paint(false, 1030), Frame::None);
}

} // namespace
} // namespace vext::form
