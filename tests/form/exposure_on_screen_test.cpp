#include "exposure_on_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>

using vext::ExposureOnScreen;

namespace {
ExposureOnScreen after(std::initializer_list<double> latencies) {
    ExposureOnScreen e;
    for (double ms : latencies) e.noteBoardLatency(ms);
    return e;
}
} // namespace

TEST(ExposureOnScreen, TheBoardsCostIsTheMedianOfTheLastFiveRoundsWithinOneFrame) {
    const struct {
        const char* name;
        std::initializer_list<double> latencies;
        double expected;
    } cases[] = {
        {"no round yet", {}, 0},
        {"one round", {6}, 6},
        {"two rounds: the mean of the middle", {4, 8}, 6},
        {"one slow round among steady ones", {5, 5, 40, 5, 5}, 5},
        {"a stall is kept within a frame", {90}, 17},
        {"a clock step back counts nothing", {-3}, 0},
        {"only the last five rounds count", {16, 16, 16, 16, 16, 3, 3, 3}, 3},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(after(c.latencies).boardLatencyMs(), c.expected) << c.name;
}

TEST(ExposureOnScreen, TheTimerEndsTheExposureSoThatTheBoardIsOnTheScreenOnTime) {
    const struct {
        const char* name;
        std::initializer_list<double> latencies;
        int exposureMs;
        double wordsLateMs;
        double runMs;
        int leadMs;
    } cases[] = {
        // Without a round behind it the timer runs the whole exposure from the words' frame, which
        // the game's own clock (started when the round did) has already passed: no lead.
        {"first round", {}, 2000, 3, 2000, 0},
        // The board costs 8 ms: the timer fires 8 ms early, 5 ms before the game's own end.
        {"words 3 ms late, board 8 ms", {8, 8, 8}, 2000, 3, 1992, 5},
        {"words later than the board costs", {4}, 6000, 9, 5996, 0},
        {"an exposure shorter than the board's cost", {12}, 5, 0, 0, 12},
    };
    for (const auto& c : cases) {
        const auto timer = after(c.latencies).onWordsShown(c.exposureMs, c.wordsLateMs);
        EXPECT_DOUBLE_EQ(timer.runMs, c.runMs) << c.name;
        EXPECT_EQ(timer.leadMs, c.leadMs) << c.name;
    }
}
