#include "history.h"

#include "csv.h"

#include <algorithm>
#include <cstdio>

namespace vext {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kYes = "да";
constexpr std::string_view kNo = "нет";
constexpr std::size_t kLongestWord = 200; // bytes; the game's words are 20 characters at most

// The fields of one line; false when a quote is left open or stray text follows a closing one.
bool splitCsv(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    for (;;) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') return false;
        } else {
            const std::size_t end = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, end - i));
            if (field.find('"') != std::string::npos) return false;
            i = end;
        }
        fields.push_back(std::move(field));
        if (fields.size() > kHistoryColumns + 2) return false;
        if (i >= line.size()) return true;
        ++i; // the comma
    }
}

// A whole number within lo..hi, digits only.
bool number(const std::string& s, int lo, int hi, int& out) {
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool digitsAt(std::string_view s, std::size_t at, std::size_t n, int lo, int hi) {
    int v = 0;
    return number(std::string(s.substr(at, n)), lo, hi, v);
}

// YYYY-MM-DDTHH:MM:SS followed by Z or ±HH:MM.
bool isoTimeValid(std::string_view t) {
    if (t.size() != 20 && t.size() != 25) return false;
    if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return false;
    if (!digitsAt(t, 0, 4, 1970, 9999) || !digitsAt(t, 5, 2, 1, 12) || !digitsAt(t, 8, 2, 1, 31) ||
        !digitsAt(t, 11, 2, 0, 23) || !digitsAt(t, 14, 2, 0, 59) || !digitsAt(t, 17, 2, 0, 60))
        return false;
    if (t.size() == 20) return t[19] == 'Z';
    return (t[19] == '+' || t[19] == '-') && t[22] == ':' && digitsAt(t, 20, 2, 0, 23) &&
           digitsAt(t, 23, 2, 0, 59);
}

// «не прочитано: 1 3»: places within 1..level, ascending, at least one.
bool notReadOf(const std::string& field, int level, std::vector<int>& places) {
    if (field.rfind(kNotReadMark, 0) != 0) return false;
    places.clear();
    std::size_t at = kNotReadMark.size();
    while (at < field.size()) {
        if (field[at] != ' ' || at + 1 >= field.size()) return false;
        const int place = field[at + 1] - '0';
        if (place < 1 || place > level || (!places.empty() && place <= places.back())) return false;
        places.push_back(place);
        at += 2;
    }
    return !places.empty();
}

bool roundOf(const std::vector<std::string>& f, RoundLine& r) {
    if (f.size() < kHistoryColumns) return false;
    // After the 13 columns: «авто», then the words not read, each there only when it applies.
    std::size_t extra = kHistoryColumns;
    r.automatic = extra < f.size() && f[extra] == kAutomaticMark;
    if (r.automatic) ++extra;
    const bool notReadSaid = extra < f.size();
    if (notReadSaid && extra + 1 != f.size()) return false;
    if (!isoTimeValid(f[0]) || f[1].empty() || f[1].size() > kLongestWord) return false;
    if (!number(f[2], 1, 5, r.level) || !number(f[3], 1, 3600, r.exposure)) return false;
    r.time = f[0];
    r.player = csvText(f[1]);
    r.words.clear();
    for (int i = 0; i < 5; ++i) {
        const std::string& w = f[static_cast<std::size_t>(4 + i)];
        if ((i < r.level) == w.empty() || w.size() > kLongestWord) return false;
        if (i < r.level) r.words.push_back(csvText(w));
    }
    if (!number(f[9], 0, r.level, r.hits) || !number(f[10], 0, 999, r.misses)) return false;
    if (f[11] != kYes && f[11] != kNo) return false;
    r.faultless = f[11] == kYes;
    r.notRead.clear();
    // Only a round with a wrong click has words not read.
    if (notReadSaid && (r.misses == 0 || !notReadOf(f[extra], r.level, r.notRead))) return false;
    return number(f[12], 0, 99'999'999, r.score);
}

} // namespace

std::optional<bool> wordReadRight(const RoundLine& r, int place) {
    if (r.misses == 0) return true;
    if (!r.notRead.empty()) return std::find(r.notRead.begin(), r.notRead.end(), place) == r.notRead.end();
    if (r.level == 1) return false; // the one word was found after the wrong click
    return std::nullopt;
}

std::string playerOf(const std::string& progressFile) {
    const std::size_t dot = progressFile.rfind('.');
    return dot == std::string::npos ? progressFile : progressFile.substr(0, dot);
}

std::string historyFileOf(const std::string& progressFile) {
    return playerOf(progressFile) + "-history.csv";
}

std::string isoTime(const LocalTime& t) {
    const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60 % 100,
                  offset % 60);
    return buffer;
}

std::string formatRoundLine(const RoundLine& r) {
    std::string line = csvField(r.time, ',') + ',' + csvField(r.player, ',') + ',' + std::to_string(r.level) +
                       ',' + std::to_string(r.exposure);
    for (std::size_t i = 0; i < 5; ++i)
        line += ',' + (i < r.words.size() ? csvField(r.words[i], ',') : std::string());
    line += ',' + std::to_string(r.hits) + ',' + std::to_string(r.misses) + ',' +
            std::string(r.faultless ? kYes : kNo) + ',' + std::to_string(r.score);
    if (r.automatic) line += ',' + std::string(kAutomaticMark);
    if (!r.notRead.empty()) {
        line += ',' + std::string(kNotReadMark);
        for (int place : r.notRead) line += ' ' + std::to_string(place);
    }
    line += "\r\n";
    return line;
}

HistoryRead parseHistory(std::string_view bytes) {
    HistoryRead read;
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    std::vector<std::string> fields;
    std::string_view previous; // the line before, as written
    bool previousCounted = false, previousDamaged = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // The line before was this one cut short by a failed write, and this is it written again.
        if (!previous.empty() && line.substr(0, previous.size()) == previous) {
            if (previousCounted) read.rounds.pop_back();
            if (previousDamaged) --read.damagedLines;
        }
        previous = line;
        previousCounted = previousDamaged = false;
        RoundLine round;
        // Every line is written with its line end: a last line without one was cut short (a power
        // cut, a full disk), and a score cut short looks like a smaller one.
        if (end == bytes.size()) {
            ++read.damagedLines;
        } else if (splitCsv(line, fields) && roundOf(fields, round)) {
            read.rounds.push_back(std::move(round));
            previousCounted = true;
        } else if (!(fields.size() == kHistoryColumns && fields[0] == "Время")) { // a header is no damage
            ++read.damagedLines;
            previousDamaged = true;
        }
    }
    return read;
}

HistoryRead parseHistoryEnd(const FileRead& read) {
    std::string_view bytes = read.bytes;
    if (read.truncated) {
        // The read began somewhere in the file: the part before the first line end may be the end
        // of a longer line, and is no round.
        const std::size_t lineEnd = bytes.find('\n');
        bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1);
    }
    HistoryRead history = parseHistory(bytes);
    history.cutShort = read.truncated;
    return history;
}

} // namespace vext
