#pragma once
// The progress report a parent or teacher reads: one self-contained HTML page per player (inline
// SVG, no script, nothing fetched), made from the player's history and printable on A4.
#include "files.h"
#include "history.h"
#include "services.h"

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

struct Player {
    std::string progressFile; // "Ki.txt"
    std::string name;         // "девочка"
};
// The game's two players, in the order of their pictures.
const std::vector<Player>& players();
// "Ki.txt" gives "Ki-report.html".
std::string reportFileOf(const std::string& progressFile);

// The page for player (other is linked at its foot), made at time from history.
std::string makeReport(const Player& player, const Player& other, const HistoryRead& history,
                       const LocalTime& time);

struct ReportsMade {
    std::vector<std::string> written; // report files written, in the players' order
    std::vector<std::string> toOpen;  // those of players with rounds; the first one when none has
                                      // and nothing failed
    std::string problem;              // for the box (Russian), when a history or report failed
};
// Writes each player's report into the game folder from their history there (of a longer history,
// its last historyReadLimit bytes).
ReportsMade writeReports(Files& files, const WallClock& clock,
                         std::size_t historyReadLimit = kHistoryReadLimit);
// For the box when the system opened no browser for the page at path.
std::string browserDidNotOpen(const std::string& path);

} // namespace vext
