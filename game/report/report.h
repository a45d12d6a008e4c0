#pragma once
// The progress report a parent or teacher reads: one self-contained HTML page per player (inline
// SVG, no script, nothing fetched), made from the player's history and printable on A4.
#include "files.h"
#include "history.h"
#include "players.h"
#include "services.h"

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

// A word counts as missed once for every round that showed it and had a wrong click. A round ends
// only when every word is found, so a wrong click is the round's, not one word's: each of its
// words is one the child had not read surely.
struct MissedWord {
    std::string word;
    int missed = 0; // rounds that showed it and had a wrong click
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

// The page for player (other is linked at its foot), made at time from history.
std::string makeReport(const Player& player, const Player& other, const HistoryRead& history,
                       const LocalTime& time);

// A child of a class: today's page, made from the history in класс/, linked to the class page.
std::string makeChildReport(const std::string& name, const HistoryRead& history, const LocalTime& time);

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
    friend bool operator==(const ClassRow&, const ClassRow&) = default;
};
ClassRow classRowOf(const std::string& name, const std::vector<RoundLine>& rounds, const LocalTime& today);
// The class page: a row per child in the rows' order (by name), the words the class missed most
// (missed: most missed first), a link to each child's page.
std::string makeClassReport(const std::vector<ClassRow>& rows, const std::vector<MissedWord>& missed,
                            const LocalTime& time);
// Of each child's history, the end read for the class page: far more than years of play, and 40
// of them still fit in memory one at a time.
inline constexpr std::size_t kChildHistoryReadLimit = 8u << 20;

struct ReportsMade {
    std::vector<std::string> written; // report files written, in the players' order
    std::vector<std::string> toOpen;  // those of players with rounds; the first one when none has
                                      // and nothing failed
    std::string problem;              // for the box (Russian), when a history or report failed
};
// Writes each player's report into the game folder from their history there (of a longer history,
// its last historyReadLimit bytes). With a class (класс/список.tsv), writes each child's page and
// the class page into класс/ instead, and the class page is the one to open.
ReportsMade writeReports(Files& files, const WallClock& clock,
                         std::size_t historyReadLimit = kHistoryReadLimit);
// For the box when the system opened no browser for the page at path.
std::string browserDidNotOpen(const std::string& path);

} // namespace vext
