#pragma once
// Each player's history of settled rounds: one CSV line per round in «Ki-history.csv» beside the
// progress file «Ki.txt», appended as the round is settled. Only settled rounds are kept (every word
// found): a round whose pictures could not be loaded ends before its words are shown, so the child
// read nothing, and a round left at exit has no outcome yet; a line for either would count as a
// round the child played and distort every figure of the report.
#include "clock.h"
#include "files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

// One settled round.
struct RoundLine {
    std::string time;               // local time with its UTC offset, ISO 8601: 2024-03-05T17:42:09+03:00
    std::string player;             // the progress file's name without .txt: "Ki", "Tu"
    int level = 0;                  // 1..5, the number of words
    int exposure = 0;               // seconds the words were shown
    std::vector<std::string> words; // as shown, in order
    int hits = 0;                   // right pictures clicked
    int misses = 0;                 // wrong pictures clicked
    bool faultless = false;         // no wrong click: the round earned a point
    int score = 0;                  // the score after the round
    bool automatic = false;         // the exposure was set by «Авто»
    // The words (their places from 1 in words) whose picture was found only after a wrong click,
    // ascending. Empty for a faultless round, and for a round with a miss written before the game
    // kept it (see wordReadRight).
    std::vector<int> notRead{};
    friend bool operator==(const RoundLine&, const RoundLine&) = default;
};

// Whether the round's word at place (from 1) was read right: its picture found before any wrong
// click. Unknown (nullopt) for a word of a round with a miss of more than one word written before
// the game kept which words were missed.
std::optional<bool> wordReadRight(const RoundLine& round, int place);

inline constexpr int kHistoryColumns = 13;
// A round played under «Авто» has one more field at the end of its line, «авто»; every other round
// is written exactly as before it existed, so that an older copy of the game still reads them (it
// steps over the automatic rounds' lines as damaged). The header keeps its 13 columns for the same
// reason.
inline constexpr std::string_view kAutomaticMark = "авто";
// A round with a wrong click has one more field at the very end, for the same reasons: the places of
// the words found only after a wrong click, «не прочитано: 1 3» (the first and the third word).
inline constexpr std::string_view kNotReadMark = "не прочитано:";
// UTF-8 with a byte order mark, so that a spreadsheet on Windows reads the Cyrillic right.
inline const std::string kHistoryHeader =
    "\xEF\xBB\xBF"
    "Время,Игрок,Уровень,Показ (с),Слово 1,Слово 2,Слово 3,Слово 4,Слово 5,"
    "Найдено,Ошибок,Без ошибок,Счёт\r\n";
// Of a history longer than this, its end is read, the newest rounds (about 600,000 of them; years of
// daily play are far fewer).
inline constexpr std::size_t kHistoryReadLimit = 64u << 20;

// "Ki.txt" gives "Ki-history.csv".
std::string historyFileOf(const std::string& progressFile);
std::string playerOf(const std::string& progressFile);
std::string isoTime(const LocalTime& t);

// One line of CSV (RFC 4180 quoting), ended by CR LF. A field never spans lines.
std::string formatRoundLine(const RoundLine& round);

struct HistoryRead {
    std::vector<RoundLine> rounds; // in the file's order
    int damagedLines = 0;          // lines stepped over: torn, garbage, out of range
    bool cutShort = false;         // the file is longer than kHistoryReadLimit; its end was read
};
// Reads every good line and steps over the rest; never fails. Each physical line is one record, so
// an open quote in a torn line cannot swallow the lines after it. A line that the next line begins
// with is a write cut short and written again whole: only the whole one counts. A last line without
// its line end is damaged.
HistoryRead parseHistory(std::string_view bytes);
// The newest part of a history, read by Files::readEnd: whole lines only.
HistoryRead parseHistoryEnd(const FileRead& read);

} // namespace vext
