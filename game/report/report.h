#pragma once
// The progress report a parent or teacher reads: one self-contained HTML page per player (inline
// SVG, no script, nothing fetched), made from the player's history and printable on A4.
#include "clock.h"
#include "files.h"
#include "history.h"
#include "players.h"
#include "wordlist.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vext {

struct DayFigures {
    std::string date; // YYYY-MM-DD as the player's clock read it (YYYY-MM for a month)
    int rounds = 0;
    int points = 0;               // faultless rounds, each of which earned a point
    std::map<int, int> exposures; // seconds -> rounds played at it
    std::map<int, int> automatic; // the same for the rounds whose exposure «Авто» set
    friend bool operator==(const DayFigures&, const DayFigures&) = default;
};

// Rounds at one level and exposure, and how many of them had no wrong click.
struct CellFigures {
    int level = 0, exposure = 0, rounds = 0, faultless = 0;
    friend bool operator==(const CellFigures&, const CellFigures&) = default;
};

// A word counts as missed once for every round in which its picture was found only after a wrong
// click. A line written before the history said which words those were tells only that the round
// had a wrong click: there each of its words counts as missed, as it always has (a round ends only
// when every word is found, so every word of it may have been one the child had not read surely).
struct MissedWord {
    std::string word;
    int missed = 0; // rounds that showed it and in which it was missed
    int shown = 0;  // rounds that showed it
    friend bool operator==(const MissedWord&, const MissedWord&) = default;
};

struct ReportFigures {
    int rounds = 0, points = 0;
    int automatic = 0;              // rounds whose exposure «Авто» set
    std::vector<DayFigures> days;   // by date
    std::vector<CellFigures> cells; // by level, then exposure
    std::vector<MissedWord> missed; // most missed first, at most kMissedShown
    const RoundLine* last = nullptr;
};
inline constexpr std::size_t kMissedShown = 15;

ReportFigures figuresOf(const std::vector<RoundLine>& rounds);

// What a child's page says of single words. Each place of a word in a round is one showing of it,
// read (its picture found before any wrong click), missed (found only after one) or, on an older
// line with a wrong click that does not say which word it was, neither (wordReadRight).
struct WordsFigures {
    // Read in each of its last kConfidentReads showings, none of them shown longer than the newest
    // round's exposure: the child reads it at the pace now played. In the alphabet's order.
    std::vector<std::string> confident;
    // Missed at least kHardMisses times in its last kHardShowings showings: the most missed first,
    // then in the alphabet's order.
    std::vector<std::string> hard;
    int met = 0; // different words shown at all
    // With the word list: the different words the newest round's level draws from, and how many of
    // them were shown; both 0 without the list or with none of those words in it.
    int levelWords = 0, levelMet = 0;
    friend bool operator==(const WordsFigures&, const WordsFigures&) = default;
};
inline constexpr int kConfidentReads = 2;
inline constexpr int kHardMisses = 2, kHardShowings = 3;
WordsFigures wordsOf(const std::vector<RoundLine>& rounds, const WordList* wordList = nullptr);

// The page for player (other is linked at its foot), made at time from history. With the game's
// word list the words section says how many of the level's words the child has met.
std::string makeReport(const Player& player, const Player& other, const HistoryRead& history,
                       const LocalTime& time, const WordList* wordList = nullptr);

// A child of a class: today's page, made from the history in класс/, linked to the class page.
std::string makeChildReport(const std::string& name, const HistoryRead& history, const LocalTime& time,
                            const WordList* wordList = nullptr);

// A home player kept beside a class (players.h: hasPlayed): their page in the game folder, as at
// home, with the class page linked at its foot.
std::string makeBesideClassReport(const Player& player, const HistoryRead& history, const LocalTime& time,
                                  const WordList* wordList = nullptr);

// One row of the class page: a child's figures.
inline constexpr int kTrendDays = 14;
struct ClassRow {
    std::string name;
    int rounds = 0, points = 0, days = 0;
    int lastLevel = 0, lastExposure = 0; // of the newest round; 0 when none
    // The usual exposure (the median) of each of the last kTrendDays days, the oldest first, today
    // last; 0 for a day without a round.
    std::array<int, kTrendDays> exposureByDay{};
    std::string problem; // why the history was not read (Russian); empty when it was
    bool cutShort = false;
    int confidentWords = 0, hardWords = 0; // as the child's page lists them (WordsFigures)
    std::string attention;                 // attentionOf: why to practise with the child alone
    std::string lastDate;                  // of the newest round, YYYY-MM-DD; empty when none
    // The usual exposure of the newest day of play kTrendDays days before today or earlier, for the
    // class's table; 0 when the child had not played by then.
    int exposureTwoWeeksAgo = 0;
    friend bool operator==(const ClassRow&, const ClassRow&) = default;
};
ClassRow classRowOf(const std::string& name, const std::vector<RoundLine>& rounds, const LocalTime& today);

// The class page's flag «стоит позаниматься отдельно», for a child the game alone is not moving on.
// Of the last kTrendDays days up to today, a child is flagged who
// 1. missed one word (found its picture only after a wrong click) kAttentionMisses times or more,
//    on kAttentionMissDays different days or more, and does not read it with confidence now; or
// 2. played on kAttentionPlayDays days or more, and the usual exposure (the median) of the newest of
//    those days is no shorter than that of the oldest. Not when the oldest was already at
//    kAttentionFastExposure seconds or less (hardly any pace left to gain), nor when the newest
//    day's usual number of words is larger than the oldest's (more words at one pace is progress).
// A child with fewer days of play is not judged on the pace: a few days say little of it.
// Empty when neither holds; else why, in Russian, for the page.
inline constexpr int kAttentionMisses = 3, kAttentionMissDays = 2;
inline constexpr int kAttentionPlayDays = 5;
inline constexpr int kAttentionFastExposure = 2;
std::string attentionOf(const std::vector<RoundLine>& rounds, const LocalTime& today);
// The class page: a row per child in the rows' order (by name), the words the class missed most
// (missed: most missed first), a link to each child's page, with sheetLinked one to the class's
// table (makeClassSheet) beside it, and one to the page of each home player kept beside the class
// (beside).
std::string makeClassReport(const std::vector<ClassRow>& rows, const std::vector<MissedWord>& missed,
                            const LocalTime& time, bool sheetLinked = false,
                            const std::vector<Player>& beside = {});
// The class's table for a teacher's records, «класс/класс.csv»: a row per child in the rows' order,
// as Excel with Russian settings and LibreOffice open it (UTF-8 with a byte order mark, «;» between
// fields, CR LF, csvField's quoting).
std::string makeClassSheet(const std::vector<ClassRow>& rows);
// Of each child's history, the end read for the class page: far more than years of play, and 40
// of them still fit in memory one at a time.
inline constexpr std::size_t kChildHistoryReadLimit = 8u << 20;

struct ReportsMade {
    std::vector<std::string> written; // files written, in the players' order (the class's first), as
                                      // named in the folder they were written to
    std::vector<std::string> toOpen;  // those of players with rounds; the first one when none has
                                      // and nothing failed
    std::string problem;              // for the box (Russian), when a history or report failed
    bool refused = false;             // a page was not written because its folder takes no writing
    // Empty when the pages are in the game folder; else the folder they were written to instead
    // (writeReportsWhereWritable), in full.
    std::string movedTo;
};
// Writes each player's report from their history in from (of a longer history, its last
// historyReadLimit bytes) into to, in its folder toFolder ("" for to itself). With a class
// (класс/список.tsv), writes each child's page, the class page and the class's table into класс/
// instead, and the class page is the one to open; the girl and the boy who have played in the
// folder are kept beside the class, and their pages are written too.
ReportsMade writeReports(Files& from, Files& to, const WallClock& clock,
                         std::size_t historyReadLimit = kHistoryReadLimit, const std::string& toFolder = "");
// The same, read from and written into the game folder files.
ReportsMade writeReports(Files& files, const WallClock& clock,
                         std::size_t historyReadLimit = kHistoryReadLimit);

// Where «Успехи» puts the pages of a game folder that takes no writing (a read-only folder, a
// write-protected stick, a system folder without the rights): under the user's cache folder, in a
// folder of the game's own with one folder per game folder, named by its key (unique to the game
// folder, the same on every start), so that two game folders' pages never mix.
inline const std::string kUserReportsFolder = "bystroe-chtenie/Успехи";
// Writes the reports into the game folder; when it refuses a page for want of the right to write
// (not for a full disk, which the box names), writes them all into kUserReportsFolder/key in
// user, the user's cache folder (nullptr when the system gives none), and says so in movedTo.
// The histories are read from the game folder all the same.
ReportsMade writeReportsWhereWritable(Files& game, Files* user, const std::string& key,
                                      const WallClock& clock);
// The sentence that tells where the pages went instead of the game folder.
std::string movedText(const std::string& folder);
// For the box when the system opened no browser for the page at path.
std::string browserDidNotOpen(const std::string& path);

} // namespace vext
