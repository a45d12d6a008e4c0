// The automatic pace against model children: where the staircase settles, how many rounds are
// faultless there, and how many rounds it takes from 8 s. Not a test: run by hand.
//
// A model child reads a round faultlessly with a chance that falls as the exposure shortens: a
// logistic curve that is 50 % at the child's own time t50 and steepness s seconds,
//     p(e) = 1 / (1 + exp(-(e - t50) / s)),
// so that the child is sure at long exposures and guesses at short ones.
//
// Measured (20,000 children of each kind, 150 rounds from 8 s, rounds 61..150 counted as settled):
// every kind settles at 79-80 % faultless rounds; a child at 50 % at 4 s settles around 5-6 s, one
// at 50 % at 2 s around 3 s; the way down from 8 s takes 6 to 18 rounds (median) depending on how
// far down the child's time lies, three faultless rounds a step.
#include "pace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

struct ModelChild {
    const char* who;
    double t50, s;
    double faultless(int exposure) const { return 1.0 / (1.0 + std::exp(-(exposure - t50) / s)); }
};

constexpr int kChildren = 20000;
constexpr int kRounds = 150;
constexpr int kSettledFrom = 60; // rounds before this are the way down, not the settled pace

} // namespace

int main() {
    const ModelChild children[] = {
        {"beginner (50 % at 6 s)", 6.0, 1.0},     {"reads (50 % at 4 s)", 4.0, 1.0},
        {"fluent (50 % at 2 s)", 2.0, 0.7},       {"very fluent (50 % at 1 s)", 1.0, 0.5},
        {"uneven (50 % at 4 s, flat)", 4.0, 2.0},
    };
    std::mt19937 random(20261216);
    std::printf("%-28s %-15s %-16s %-10s %-10s %s\n", "model child", "settles at", "p there (model)",
                "faultless", "rounds to", "exposure spread (share of settled rounds)");
    std::printf("%-28s %-15s %-16s %-10s %-10s\n", "", "(median, s)", "", "(settled)", "settle");
    for (const ModelChild& child : children) {
        std::map<int, long> settledAt;
        long settledRounds = 0, settledFaultless = 0;
        std::vector<int> roundsToSettle;
        // Where a child settles: the median exposure of the settled rounds of all children.
        std::vector<std::vector<int>> paths(kChildren);
        for (int c = 0; c < kChildren; ++c) {
            vext::Pace pace{8, 0};
            std::uniform_real_distribution<double> chance(0.0, 1.0);
            for (int r = 0; r < kRounds; ++r) {
                paths[static_cast<std::size_t>(c)].push_back(pace.exposure);
                const bool faultless = chance(random) < child.faultless(pace.exposure);
                if (r >= kSettledFrom) {
                    ++settledAt[pace.exposure];
                    ++settledRounds;
                    settledFaultless += faultless;
                }
                pace = vext::afterRound(pace, faultless).next;
            }
        }
        long seen = 0;
        int median = 0;
        for (const auto& [e, n] : settledAt)
            if ((seen += n) * 2 >= settledRounds) {
                median = e;
                break;
            }
        // Rounds from 8 s until the exposure first reaches the settled median (0 when it starts there).
        std::vector<int> firstReach;
        for (const std::vector<int>& path : paths) {
            int r = 0;
            while (r < kRounds && (median < 8 ? path[static_cast<std::size_t>(r)] > median
                                              : path[static_cast<std::size_t>(r)] < median))
                ++r;
            firstReach.push_back(r);
        }
        std::sort(firstReach.begin(), firstReach.end());
        const int reachMedian = firstReach[firstReach.size() / 2];
        const int reach90 = firstReach[firstReach.size() * 9 / 10];
        std::printf("%-28s %-15d %-16.0f %-10.1f %2d (90%%: %2d) ", child.who, median,
                    100.0 * child.faultless(median), 100.0 * double(settledFaultless) / double(settledRounds),
                    reachMedian, reach90);
        for (const auto& [e, n] : settledAt)
            if (n * 100 >= settledRounds)
                std::printf(" %d s: %.0f %%", e, 100.0 * double(n) / double(settledRounds));
        std::printf("\n");
    }
    std::printf("\n%d model children each, %d rounds from 8 s; settled = rounds %d..%d.\n", kChildren,
                kRounds, kSettledFrom + 1, kRounds);
    return 0;
}
