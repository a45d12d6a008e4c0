// The words a child has read, remembered (word_memory.h), against the plain draw, on model children:
// how many rounds until 20 of the level's words are read with confidence (read right the last two
// times they were shown, at the pace), and how many of the level's words the child still reads after
// seven days without play. Not a test: run by hand; --smoke runs a few children and checks that every
// round is sound and every child gets there.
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
// Measured (2,000 children a level, 15 rounds a day, the same children for both choices; medians):
//   - rounds to 20 confident words: 50 to 70 % fewer with the memory at levels 1 to 3, in both
//     models (level 1, added: 135 against 456; level 3: 42 against 95);
//   - but those 20 are read right with a chance of about 0.62 against 0.63 to 0.79, and fewer of
//     them are still known a week later (0 to 4 against 5 to 10): a missed word leaves the returns
//     after two reads right in a row, which a child at a chance of 0.6 makes by luck within a few
//     tries, and that is just what "confident" counts;
//   - the level's words known a week after the goal: the same (10, and 7 against 6, 9 against 11 at
//     level 1), mostly the words known at the start;
//   - after the same 20 days of play and a week: fewer with the memory when stability is added (3 to
//     4 against 6 to 8: the known words, held back for days, fade between their showings), a few
//     more when it doubles (12, 20, 17 against 11, 18, 15).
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
    int rounds = kRoundLimit;
    int days = 0;
    int stillKnown = 0;          // of the level's words, after the break
    int confidentStillKnown = 0; // of the words read with confidence at the goal, after the break
    double confidentChance = 0;  // the mean chance of those words at the goal, before the break
    bool sound = true;           // every round's words distinct, within the range, as many as the level
};

int confidentWords(const WordMemory& memory, int top) {
    int n = 0;
    for (int w = 1; w <= top; ++w) n += memory.of(w).rightInRow() >= 2;
    return n;
}

// One child playing level until the goal (or, with rounds, that many rounds), then a week without
// play.
Outcome play(int level, std::uint32_t seed, Stability stability, bool remembering, int rounds = 0) {
    const int top = lastWordOfLevel(level);
    ModelChild child(top, seed, stability);
    SeededRandom random(seed);
    WordMemory memory;
    const WordMemory nothingRemembered;
    Outcome o;
    int day = 1;
    for (int round = 1; round <= (rounds ? rounds : kRoundLimit); ++round) {
        const std::vector<int> words =
            chooseRoundWords(remembering ? memory : nothingRemembered, {level, top, day, kExposure}, random);
        o.sound = o.sound && words.size() == static_cast<std::size_t>(level) &&
                  std::set<int>(words.begin(), words.end()).size() == words.size() &&
                  std::all_of(words.begin(), words.end(), [&](int w) { return w >= 1 && w <= top; });
        std::vector<WordOutcome> outcomes;
        for (int w : words) outcomes.push_back({w, day, kExposure, child.read(w, day)});
        memory.recordRound(outcomes);
        if (!rounds && confidentWords(memory, top) >= kConfidentGoal) {
            o.rounds = round;
            o.days = day;
            break;
        }
        if (round % kRoundsADay == 0) {
            ++day;
            child.forget(1);
        }
    }
    std::vector<int> confident;
    for (int w = 1; w <= top; ++w)
        if (memory.of(w).rightInRow() >= 2) {
            confident.push_back(w);
            o.confidentChance += child.chanceOf(w);
        }
    if (!confident.empty()) o.confidentChance /= static_cast<double>(confident.size());
    child.forget(kBreakDays);
    o.stillKnown = child.stillKnown();
    for (int w : confident) o.confidentStillKnown += child.chanceOf(w) >= kStillKnown;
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
                "of them known "
                "%d days later | level's words known %d days later | the same after %d days of play |\n",
                kConfidentGoal, kBreakDays, kBreakDays, kFixedPlayDays);
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (Stability stability : {Stability::Added, Stability::Doubled})
        for (int level = 1; level <= 3; ++level) {
            int plainRounds = 0;
            for (bool remembering : {false, true}) {
                std::vector<int> rounds, days, kept, keptOfLevel, keptAfterFixedPlay;
                std::vector<double> chance;
                int gotThere = 0;
                for (int c = 1; c <= children; ++c) {
                    const auto seed = static_cast<std::uint32_t>(level * 100000 + c);
                    const Outcome o = play(level, seed, stability, remembering);
                    const Outcome fixed =
                        play(level, seed, stability, remembering, kFixedPlayDays * kRoundsADay);
                    sound = sound && o.sound && fixed.sound;
                    gotThere += o.rounds < kRoundLimit;
                    rounds.push_back(o.rounds);
                    days.push_back(o.days);
                    chance.push_back(o.confidentChance);
                    kept.push_back(o.confidentStillKnown);
                    keptOfLevel.push_back(o.stillKnown);
                    keptAfterFixedPlay.push_back(fixed.stillKnown);
                }
                sound = sound && gotThere == children;
                const int r = median(rounds);
                char change[32] = "";
                if (remembering)
                    std::snprintf(change, sizeof change, " (%+.0f %%)",
                                  100.0 * (r - plainRounds) / plainRounds);
                else
                    plainRounds = r;
                std::printf("| %s | %d (1..%d) | %s | %d%s | %d | %.2f | %d | %d | %d |\n",
                            stability == Stability::Added ? "added" : "doubled", level,
                            lastWordOfLevel(level), remembering ? "remembered" : "plain draw", r, change,
                            median(days), median(chance), median(kept), median(keptOfLevel),
                            median(keptAfterFixedPlay));
                if (gotThere < children)
                    std::printf("| | | | %d of %d children never got there in %d rounds | | | | | |\n",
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
