#pragma once
// What the game remembers of one child's words, and the choice of a round's words from it: the words
// the child missed come back soon, the words the child knows come back seldom, the rest as always.
//
// The rule, in plain words:
//
// 1. A missed word (a wrong click came before its picture was found) comes back within the next
//    three rounds: it is due from the third round after it was shown, so that two rounds lie
//    between (the returns leave the draw some room), and the longest waiting goes first. It keeps
//    coming back so, within three rounds of each showing, until the child has read it right twice in
//    a row. If those two reads were both on the day of its miss, it is due once more on the next day
//    of play (until then the draw may still bring it, as any word): two lucky reads in one sitting do
//    not end its returns (a child who reads it right six times in ten makes them by luck within a
//    few tries), and a read right on a later day is what makes a word last.
// 2. A word read right at the child's pace (shown for no longer than the exposure now in force) three
//    times since its last miss, on at least two different days, is known. A known word comes back
//    spaced, in days of play (days on which the child played, so that a holiday does not count): 1
//    day of play after the success that made it known, then 2, 4 and 9 days of play, each further
//    success at the pace moving it to the next wait (9 stays 9). A success slower than the pace keeps
//    its wait and counts it again from that day. A miss makes it a missed word again (1.).
//    Reads at a slower pace never made a word known: when the pace quickens, a word read right only
//    at the old, longer exposure is no longer known and is drawn as any other.
// 3. The round takes first the missed words that are due, then the known words that are due, the
//    most overdue first (more due words than a round holds wait for the next round, the most
//    overdue of them first again). The rest of the round is drawn as the game has always drawn it:
//    1 + random.below(top) again and again until a word not yet taken comes, the known words not yet
//    due being passed over as the taken ones are.
// 4. So with an empty memory, or while no word is due and none is held back, the round is exactly the
//    plain draw, call for call. Only when the known words not yet due would leave too few words for
//    the round are some of them let back into the draw, those nearest to their day first.
//
// The memory is fed by what happened to each word of each round, in order of play; it knows nothing
// of files or clocks: the day is a number counted by whoever feeds it.
#include "chance.h"
#include "wordlist.h"

#include <array>
#include <span>
#include <vector>

namespace vext {

// What happened to one word of a settled round.
struct WordOutcome {
    int word = 0;           // 1..kWordLines
    int day = 0;            // the day the round was played, as a number of days (any origin)
    int exposure = 0;       // seconds the words were shown
    bool readRight = false; // its picture found before any wrong click of its round
};

// A read right since the word's last miss.
struct ReadRight {
    int day = 0;
    int exposure = 0;
    friend bool operator==(const ReadRight&, const ReadRight&) = default;
};

// All the game knows of one word.
struct WordRecord {
    int shown = 0, readRight = 0, missed = 0;
    int lastShownDay = 0, lastReadRightDay = 0; // meaningful once shown, once read right
    int lastShownRound = 0;                     // the round (from 1) it was last shown in; 0: never
    int lastMissedDay = 0;                      // meaningful once missed
    // The reads right since the last miss, oldest first: their number is the run of reads right in a
    // row, and their days and exposures decide whether the word is known at a given pace.
    std::vector<ReadRight> sinceLastMiss;

    int rightInRow() const { return static_cast<int>(sinceLastMiss.size()); }
};

// The waits of a known word, in days of play: the first after it became known, then one further
// step for each success at the pace.
inline constexpr std::array<int, 4> kKnownWordWaits = {1, 2, 4, 9};
inline constexpr int kReadsToKnow = 3;        // reads right at the pace, on two days or more
inline constexpr int kMissedWordDueAfter = 3; // rounds after its showing a missed word is due
inline constexpr int kMissedWordBackWithin = 3;
inline constexpr int kRightInRowAfterMiss = 2; // reads right in a row that end a missed word's return

// Where a word stands at a given pace on a given day, as the choice sees it.
struct WordStanding {
    enum Kind { Other, Missed, Known } kind = Other;
    bool due = false;
    // Missed: rounds since it was shown less kMissedWordDueAfter (its once more on the next day of
    // play counts so too); known: days of play since it was shown less its wait. Due when 0 or more; the
    // larger, the more overdue.
    int overdue = 0;
    int wait = 0; // known: its wait in days of play
};

class WordMemory {
  public:
    // The outcomes of one settled round, its words in the order shown.
    void recordRound(std::span<const WordOutcome> round);

    const WordRecord& of(int word) const;
    int roundsPlayed() const { return rounds_; }
    // The days of play after day, up to and including today, today counting as one (a round is
    // being chosen today).
    int playDaysAfter(int day, int today) const;
    // word's standing for a round chosen as round roundsPlayed() + 1, today, at exposure.
    WordStanding standing(int word, int today, int exposure) const;

  private:
    std::array<WordRecord, kWordLines + 1> words_{};
    std::vector<int> playDays_; // ascending, each once
    int rounds_ = 0;
};

struct RoundToChoose {
    int wordCount = 1;                // the level: the words the round shows
    int rangeTop = kLastLevelOneWord; // words 1..rangeTop may be shown (at most kWordLines)
    int today = 0;
    int exposure = 6; // the pace now in force, seconds
};

// The round's words, distinct, within 1..rangeTop, due words first, by the rule above.
std::vector<int> chooseRoundWords(const WordMemory& memory, const RoundToChoose& round, Random& random);

} // namespace vext
