// The words a child has read, remembered (word_memory.h), against the plain draw, on model children:
// how many rounds until 20 of the level's words are read with confidence (read right the last two
// times they were shown, at the pace), and how many of the level's words the child still reads after
// seven days without play, after the same days of play with either choice. Not a test: run by hand;
// --smoke runs a few children and checks that every round is sound and every child gets there.
//
// The model child plays at a fixed pace (every read is at the pace) and knows each word w of the
// level with a chance p(w) of reading it right when shown:
//   - at the start it knows kKnownAtStart words of the level well (p = 0.95, slow to forget) and
//     the others a little (p drawn from 0.1..0.5: some letters, a guess among the pictures);
//   - each showing teaches: read right, p moves 10 % of the way to 1; missed, the word is then shown
//     and said (the correction), and p moves 25 % of the way to 1;
//   - it forgets with days: between two days of play p falls back towards where it started,
//     p = p0 + (p - p0) * exp(-days / S), S the word's stability in days (60 for the words known at
//     the start, 2 for the others), which grows with each day on which the word is read right, in
//     one of two ways, each run in full:
//       added:   S grows by 2 days: words read on more days are kept longer, but how the days were
//                spread does not matter;
//       doubled: S doubles, as memory models that reward spaced retrieval have it (a word read right
//                on days far apart gains as much as on days close together, and is kept much longer).
//     Neither is built to the rule's waits; the first is the model the bench was written with, the
//     second was added when the first showed the rule losing on retention, to see how much that
//     verdict owes to the model.
// There is no short-term memory: a word shown two rounds ago is no easier than one shown last week,
// which favours neither choice's rounds but makes the repeated missed words no easier to read.
//
// What is kept is measured after the same play for both choices: the same child (the same words
// known at the start, the same starting chances), the same days of play, then exactly seven days
// without play, and the same count (the level's words read right with a chance of 0.8 or more). It
// was once measured when each choice reached the goal, which compared a child after the 9 days of
// play the memory needed with the same child after the 31 the plain draw needed; and the draw was
// seeded as the child was, so that it ran on the child's own luck.
//
// Measured (2,000 children a level, 15 rounds a day; medians; rounds: plain draw against memory;
// kept: the level's words still known 7 days after 20 days of play, plain against memory):
//
//   stability  level  rounds to 20 confident  kept after 20 days  kept after the plain's days
//   added      1      454 -> 206 (-55 %)       7 -> 2              7 -> 2
//   added      2      134 -> 90  (-33 %)       8 -> 3              10 -> 7
//   added      3      95  -> 58  (-39 %)       7 -> 2              10 -> 9
//   doubled    1      318 -> 189 (-41 %)       11 -> 16            12 -> 17
//   doubled    2      127 -> 88  (-31 %)       18 -> 27            10 -> 13
//   doubled    3      94  -> 58  (-38 %)       15 -> 33            10 -> 12
//
//   - the rounds: 30 % fewer or better at every level in both models; the confident words are read
//     right with a chance of 0.67 to 0.74 at the goal against 0.63 to 0.79 with the plain draw (the
//     rule before the once-more on the next day: 0.61 to 0.64, and 50 to 70 % fewer rounds);
//   - kept, doubled: more with the memory at every level, up to twice as many: a missed word is read
//     right on a second day before it leaves the returns, and that is what the model rewards;
//   - kept, added: fewer with the memory, and no variant of the rule tried did better (known words
//     not held back, shorter first waits, known words before the missed ones): in this model no word
//     the child did not know at the start lasts a week after 20 days of play with either choice, so
//     what is kept is the 10 words known at the start, and the returns of the missed words, which are
//     the rule, take the rounds in which the plain draw would have shown those again. The model gives
//     a read on the day of a miss almost nothing that lasts (S = 2: most of it is gone the next day),
//     which is the question it cannot settle: how much a child keeps of a word read again three
//     rounds after missing it.
#include "word_memory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <vector>

using namespace vext;

namespace {

constexpr int kConfidentGoal = 20;
constexpr int kKnownAtStart = 10;
constexpr int kRoundsADay = 15;
constexpr int kBreakDays = 7;
constexpr double kStillKnown = 0.8; // a word the child reads right at least so often is still known
constexpr int kExposure = 6;
constexpr int kRoundLimit = 20000; // a child who has not got there by then counts as failed
constexpr int kFixedPlayDays = 20; // the same play for both choices, whatever each has reached

enum class Stability { Added, Doubled };

struct Word {
    double p = 0, p0 = 0, stability = 2;
    int lastRightDay = -1;
};

class ModelChild {
  public:
    ModelChild(int top, std::uint32_t seed, Stability stability)
        : words_(static_cast<std::size_t>(top) + 1), chance_(seed), stability_(stability) {
        std::vector<int> order;
        for (int w = 1; w <= top; ++w) order.push_back(w);
        std::shuffle(order.begin(), order.end(), chance_);
        std::uniform_real_distribution<double> little(0.1, 0.5);
        for (std::size_t i = 0; i < order.size(); ++i) {
            Word& w = words_[static_cast<std::size_t>(order[i])];
            w.p0 = little(chance_);
            w.p = w.p0;
            if (i < kKnownAtStart) {
                w.p = 0.95;
                w.stability = 60;
            }
        }
    }

    bool read(int word, int day) {
        Word& w = words_[static_cast<std::size_t>(word)];
        const bool right = std::uniform_real_distribution<double>(0, 1)(chance_) < w.p;
        w.p += (right ? 0.10 : 0.25) * (1 - w.p);
        if (right && w.lastRightDay != day) {
            w.stability = stability_ == Stability::Added ? w.stability + 2 : w.stability * 2;
            w.lastRightDay = day;
        }
        return right;
    }

    void forget(int days) {
        for (Word& w : words_) w.p = w.p0 + (w.p - w.p0) * std::exp(-days / w.stability);
    }

    int stillKnown() const {
        return static_cast<int>(std::count_if(words_.begin() + 1, words_.end(),
                                              [](const Word& w) { return w.p >= kStillKnown; }));
    }
    double chanceOf(int word) const { return words_[static_cast<std::size_t>(word)].p; }

  private:
    std::vector<Word> words_;
    std::mt19937 chance_;
    Stability stability_;
};

struct Outcome {
    int rounds = kRoundLimit;   // to the goal
    int days = 0;               // the day of play the goal was reached on
    double confidentChance = 0; // the mean chance of the confident words at the goal
    int stillKnown = 0;         // of the level's words, after the given days of play and the break
    bool sound = true;          // every round's words distinct, within the range, as many as the level
};

int confidentWords(const WordMemory& memory, int top) {
    int n = 0;
    for (int w = 1; w <= top; ++w) n += memory.of(w).rightInRow() >= 2;
    return n;
}

// One child playing level: with playDays 0, until the goal; otherwise for exactly that many days of
// play, then kBreakDays without play. Both choices are measured the same way on the same child (the
// same words known at the start, the same starting chances), whatever either has reached: a child
// who reached the goal sooner keeps playing, as a child would, so that what is kept after the break
// is compared after the same play, not after the 9 days one choice needed against the 31 of the
// other.
Outcome play(int level, std::uint32_t seed, Stability stability, bool remembering, int playDays = 0) {
    const int top = lastWordOfLevel(level);
    ModelChild child(top, seed, stability);
    // The draw's own stream: seeded as the child's, it would be the child's luck over again.
    SeededRandom random(seed ^ 0x9E3779B9u);
    WordMemory memory;
    const WordMemory nothingRemembered;
    Outcome o;
    int day = 1;
    const int lastRound = playDays ? playDays * kRoundsADay : kRoundLimit;
    for (int round = 1; round <= lastRound; ++round) {
        const std::vector<int> words =
            chooseRoundWords(remembering ? memory : nothingRemembered, {level, top, day, kExposure}, random);
        o.sound = o.sound && words.size() == static_cast<std::size_t>(level) &&
                  std::set<int>(words.begin(), words.end()).size() == words.size() &&
                  std::all_of(words.begin(), words.end(), [&](int w) { return w >= 1 && w <= top; });
        std::vector<WordOutcome> outcomes;
        for (int w : words) outcomes.push_back({w, day, kExposure, child.read(w, day)});
        memory.recordRound(outcomes);
        if (!playDays && confidentWords(memory, top) >= kConfidentGoal) {
            o.rounds = round;
            o.days = day;
            int confident = 0;
            for (int v = 1; v <= top; ++v)
                if (memory.of(v).rightInRow() >= 2) {
                    ++confident;
                    o.confidentChance += child.chanceOf(v);
                }
            o.confidentChance /= confident;
            return o;
        }
        // The night between two days of play; after the last day the break takes over, so that it
        // is exactly kBreakDays.
        if (round % kRoundsADay == 0 && round < lastRound) {
            ++day;
            child.forget(1);
        }
    }
    child.forget(kBreakDays);
    o.stillKnown = child.stillKnown();
    return o;
}

template <class T> T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int children = smoke ? 20 : 2000;
    bool sound = true;
    std::printf("| stability | level (words) | choice | rounds to %d confident | days | their chance then | "
                "level's words known %d days after %d days of play | the same after the plain draw's days "
                "to the goal |\n",
                kConfidentGoal, kBreakDays, kFixedPlayDays);
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (Stability stability : {Stability::Added, Stability::Doubled})
        for (int level = 1; level <= 3; ++level) {
            int plainRounds = 0;
            std::vector<int> plainDays; // each child's, to the goal with the plain draw
            for (bool remembering : {false, true}) {
                std::vector<int> rounds, days, keptAfterFixedPlay, keptAfterPlainDays;
                std::vector<double> chance;
                int gotThere = 0;
                for (int c = 1; c <= children; ++c) {
                    const auto seed = static_cast<std::uint32_t>(level * 100000 + c);
                    const Outcome o = play(level, seed, stability, remembering);
                    if (!remembering) plainDays.push_back(std::max(o.days, 1));
                    const Outcome fixed = play(level, seed, stability, remembering, kFixedPlayDays);
                    const Outcome asPlain =
                        play(level, seed, stability, remembering, plainDays[static_cast<std::size_t>(c - 1)]);
                    sound = sound && o.sound && fixed.sound && asPlain.sound;
                    gotThere += o.rounds < kRoundLimit;
                    rounds.push_back(o.rounds);
                    days.push_back(o.days);
                    chance.push_back(o.confidentChance);
                    keptAfterFixedPlay.push_back(fixed.stillKnown);
                    keptAfterPlainDays.push_back(asPlain.stillKnown);
                }
                sound = sound && gotThere == children;
                const int r = median(rounds);
                char change[32] = "";
                if (remembering)
                    std::snprintf(change, sizeof change, " (%+.0f %%)",
                                  100.0 * (r - plainRounds) / plainRounds);
                else
                    plainRounds = r;
                std::printf("| %s | %d (1..%d) | %s | %d%s | %d | %.2f | %d | %d |\n",
                            stability == Stability::Added ? "added" : "doubled", level,
                            lastWordOfLevel(level), remembering ? "remembered" : "plain draw", r, change,
                            median(days), median(chance), median(keptAfterFixedPlay),
                            median(keptAfterPlainDays));
                if (gotThere < children)
                    std::printf("| | | | %d of %d children never got there in %d rounds | | | | |\n",
                                children - gotThere, children, kRoundLimit);
            }
        }
    std::printf(
        "\nMedians over %d model children a level, the same children for both choices; %d rounds a day, "
        "%d words known at the start; known: read right with a chance of %.0f %% or more.\n",
        children, kRoundsADay, kKnownAtStart, 100 * kStillKnown);
    if (!sound) std::printf("FAILED: a round's words were not sound, or a child never got there.\n");
    return sound ? 0 : 1;
}
