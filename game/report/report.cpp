/*
 * Turns histories of rounds into self-contained HTML pages and, for a class, a CSV table.
 * figuresOf, wordsOf, classRowOf and attentionOf reduce the rounds, which must come oldest first,
 * to figures; makeReport, makeClassReport and their siblings turn figures into text without
 * touching a file; the writeReports functions read the histories, call both and put the results in
 * place. A failure does not stop the run: messages gather in one ReportsMade handed from writer to
 * writer, and writeReportsWhereWritable looks at its refused flag to decide on a second run into
 * another folder. Names and words pass through html() before they enter a page.
 */
#include "report.h"

#include "class_list_file.h"
#include "csv.h"
#include "reasons.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace vext {

namespace {

// More days than this are drawn by month, so that a bar never gets thinner than a few millimetres.
constexpr std::size_t kMostBars = 62;
// Entry 0 is a filler, so that a month's number from 1 to 12 is its own index. The number has to
// be clamped before the lookup, because a damaged date can hold other digits.
constexpr const char* kMonthsOf[13] = {"",     "января",  "февраля",  "марта",   "апреля", "мая",    "июня",
                                       "июля", "августа", "сентября", "октября", "ноября", "декабря"};
constexpr const char* kMonthsShort[13] = {"",    "янв", "фев", "мар", "апр", "май", "июн",
                                          "июл", "авг", "сен", "окт", "ноя", "дек"};

// Text for the page: escaped, and bytes that are not UTF-8 (a damaged history) shown as U+FFFD.
std::string html(std::string_view s) {
    // Judged once for the whole string, not byte by byte: a single bad byte turns every byte from
    // 0x80 up into its own U+FFFD, so a damaged Cyrillic word shows about two marks per letter
    // while the ASCII around it stays readable.
    const bool utf8 = text::isUtf8(s);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // The cast matters where char is signed: without it a Cyrillic byte such as 0xD0 would be
        // negative, count as below 0x20 and come out as a space.
        const auto b = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&#39;";
        else if (b < 0x20 || b == 0x7F)
            out += ' ';
        else if (b >= 0x80 && !utf8)
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out;
}

// One decimal is enough for SVG coordinates, and a trailing ".0" is cut: 12.34 gives "12.3" and
// 44.0 gives "44".
std::string num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    std::string s = buffer;
    if (s.size() > 2 && s.substr(s.size() - 2) == ".0") s.resize(s.size() - 2);
    return s;
}

// Rounds half up in whole numbers, by adding half of the divisor before dividing: 1 of 8 is (200 +
// 8) / 16 = 13, 2 of 3 is (400 + 3) / 6 = 67. A whole of 0 gives 0 instead of a division by zero.
int percent(int part, int whole) {
    return whole == 0 ? 0 : (200 * part + whole) / (2 * whole);
}

// Reads n digits of a date from position at: field("2024-03-05", 5, 2) is 3. It stops at the end
// of a short string, so a missing part gives 0, and it does not check that the characters are
// digits.
int field(const std::string& date, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n && i < date.size(); ++i) v = v * 10 + (date[i] - '0');
    return v;
}

// "5 марта 2024" from 2024-03-05; "март 2024" style for a month is not needed: months are "03.2024".
std::string longDate(const std::string& date) {
    // The clamp keeps a month such as 00 or 13 inside the name table. The day goes through field
    // to lose its leading zero, so 2024-03-05 begins with 5 and not 05.
    const int m = std::clamp(field(date, 5, 2), 1, 12);
    return std::to_string(field(date, 8, 2)) + " " + kMonthsOf[m] + " " + date.substr(0, 4);
}

// The bar's label under the axis: "05.03" for a day, "мар 24" for a month.
std::string shortDate(const std::string& date) {
    // The length alone tells the two kinds apart: bars cuts a month's date to the seven characters
    // of YYYY-MM, while a day has ten.
    if (date.size() == 7)
        return std::string(kMonthsShort[std::clamp(field(date, 5, 2), 1, 12)]) + " " + date.substr(2, 2);
    return date.substr(8, 2) + "." + date.substr(5, 2);
}

// The lower median of counted values: the map runs from the smallest value up, and the first one
// at which half of the rounds have been seen is taken. {3: 2, 5: 2} gives 3, because 2 * 2 >= 4
// already holds there; {4: 1, 6: 2} gives 6. The result is therefore a time that was really
// played, never an average of two. An empty map gives 0.
int median(const std::map<int, int>& counts) {
    int total = 0;
    for (const auto& [value, n] : counts) total += n;
    int seen = 0;
    for (const auto& [value, n] : counts)
        if ((seen += n) * 2 >= total) return value;
    return 0;
}

// One round's words into the missed-words counts (MissedWord).
void countShowings(std::unordered_map<std::string, MissedWord>& words, const RoundLine& r) {
    for (std::size_t i = 0; i < r.words.size(); ++i) {
        // A word met for the first time starts with both counts at 0. Its text is not stored in
        // the entry here; mostMissed fills it in from the key.
        MissedWord& m = words[r.words[i]];
        ++m.shown;
        // Not known to be read right: on an older line that does not say which word was missed,
        // every word of a round with a wrong click counts, as it always has.
        m.missed += wordReadRight(r, static_cast<int>(i) + 1) != true;
    }
}

// The missed words of the counts, the most missed first, at most kMissedShown.
std::vector<MissedWord> mostMissed(std::unordered_map<std::string, MissedWord>& words) {
    std::vector<MissedWord> missed;
    for (auto& [word, m] : words)
        if (m.missed > 0) {
            m.word = word;
            missed.push_back(std::move(m));
        }
    // The map hands its words over in no fixed order, so the comparison must settle every tie or
    // the same history could give different tables. With equal misses the larger share wins,
    // compared by cross-multiplying to stay in whole numbers: 4 of 5 against 4 of 10 is 4 * 10 > 4
    // * 5, so 4 of 5 comes first. The last tie goes to the word itself.
    std::sort(missed.begin(), missed.end(), [](const MissedWord& a, const MissedWord& b) {
        if (a.missed != b.missed) return a.missed > b.missed;
        if (a.missed * b.shown != b.missed * a.shown)
            return a.missed * b.shown > b.missed * a.shown; // larger share
        return a.word < b.word;
    });
    // Cut only after sorting, so that the words dropped are the least missed ones.
    if (missed.size() > kMissedShown) missed.resize(kMissedShown);
    return missed;
}

// How one showing of a word went (wordReadRight).
enum class Outcome { Read, Missed, Unsaid };

// An empty answer becomes Unsaid and not Missed, so an older line that does not name the missed
// word cannot make a word hard or flag a child. It does not count as read either. countShowings is
// stricter and counts such a showing as missed.
Outcome outcomeOf(const RoundLine& r, int place) {
    const std::optional<bool> read = wordReadRight(r, place);
    return !read ? Outcome::Unsaid : *read ? Outcome::Read : Outcome::Missed;
}

// A word's last showings, as many as the words section looks at, the oldest first.
struct WordTrail {
    struct Showing {
        Outcome outcome = Outcome::Unsaid;
        int exposure = 0;
    };
    // confidentAt looks back over the last kConfidentReads of the kept showings, so the trail has
    // to keep at least that many.
    static_assert(kConfidentReads <= kHardShowings);
    std::array<Showing, kHardShowings> last{};
    int shown = 0;

    void add(const Showing& showing) {
        // Once the array is full, the oldest showing is shifted out and the new one takes the last
        // slot. With room for three, the fourth showing moves slots 1 and 2 to 0 and 1 and is
        // written at min(3, 2) = 2. Showings must be added in the order they were played.
        if (shown >= kHardShowings) std::shift_left(last.begin(), last.end(), 1);
        last[static_cast<std::size_t>(std::min(shown, kHardShowings - 1))] = showing;
        ++shown;
    }
    // shown goes on counting past the array's size, so this is the number of slots that hold a
    // real showing. The slots after it still have their defaults and must stay out of the counts.
    int kept() const { return std::min(shown, kHardShowings); }
    int misses() const {
        return static_cast<int>(std::count_if(last.begin(), last.begin() + kept(),
                                              [](const Showing& s) { return s.outcome == Outcome::Missed; }));
    }
    // Read each of the last kConfidentReads times, none of them shown longer than pace.
    bool confidentAt(int pace) const {
        // With fewer than kConfidentReads showings the word cannot be confident, and the length
        // test must come first, as it keeps the start of the range inside the array. At a pace of
        // 4 s, reads at 3 s and 4 s pass, while reads at 5 s and 3 s do not: the first had more
        // time than the child gets now.
        const int k = kept();
        return k >= kConfidentReads &&
               std::all_of(last.begin() + (k - kConfidentReads), last.begin() + k, [&](const Showing& s) {
                   return s.outcome == Outcome::Read && s.exposure <= pace;
               });
    }
};

// Builds each word's trail in one pass over the rounds. They must come oldest first, since a trail
// keeps what was added last. Places within a round count from 1 for outcomeOf, hence the i + 1.
std::unordered_map<std::string, WordTrail> trailsOf(const std::vector<RoundLine>& rounds) {
    std::unordered_map<std::string, WordTrail> trails;
    for (const RoundLine& r : rounds)
        for (std::size_t i = 0; i < r.words.size(); ++i)
            trails[r.words[i]].add({outcomeOf(r, static_cast<int>(i) + 1), r.exposure});
    return trails;
}

// Days, or months when there are too many days for bars.
std::vector<DayFigures> bars(const std::vector<DayFigures>& days) {
    // Up to 62 days keep a bar each; from the 63rd on, the whole chart changes to months.
    if (days.size() <= kMostBars) return days;
    std::vector<DayFigures> months;
    for (const DayFigures& d : days) {
        const std::string month = d.date.substr(0, 7);
        // Comparing with the last month alone is enough because the days come sorted by date; out
        // of order, one month would get two bars.
        if (months.empty() || months.back().date != month) months.push_back({month, 0, 0, {}, {}});
        DayFigures& m = months.back();
        m.rounds += d.rounds;
        m.points += d.points;
        // The counts are added, not the days' medians, so a month's median weighs every round
        // equally, however the rounds were spread over its days.
        for (const auto& [e, n] : d.exposures) m.exposures[e] += n;
        for (const auto& [e, n] : d.automatic) m.automatic[e] += n;
    }
    return months;
}

// The axis' step (1, 2, 5 times a power of ten) that takes at most five steps to reach most.
int niceStep(int most) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first that covers most in five steps,
    // rounding the division up. For 23, steps of 1 and 2 would need 23 and 12, and 5 needs exactly
    // five; for 26, 5 would need six, so the step is 10.
    for (int step = 1;; step *= 10)
        for (int f : {1, 2, 5})
            if ((most + f * step - 1) / (f * step) <= 5) return f * step;
}

// These are SVG units, not pixels: the viewBox has this size and the stylesheet stretches it to
// the page's width. The margins hold the axis labels and leave a plot of 626 by 182.
constexpr int kChartW = 680, kChartH = 230, kLeft = 44, kRight = 10, kTop = 14, kBottom = 34;
constexpr int kPlotW = kChartW - kLeft - kRight, kPlotH = kChartH - kTop - kBottom;

std::string svgOpen(const std::string& label) {
    return "<svg viewBox=\"0 0 " + std::to_string(kChartW) + " " + std::to_string(kChartH) +
           "\" role=\"img\" aria-label=\"" + html(label) + "\">\n";
}

// Grid lines and their values for 0..top.
std::string yAxis(int top, int step, const std::string& unit) {
    std::string s;
    // top and step must both be above 0, as one divides and the other moves the loop on. SVG
    // counts y downwards, so 0 lies at kTop + kPlotH and top at kTop. When step does not divide
    // top, the highest line stays below the plot's edge: a top of 20 with a step of 3 ends at 18.
    for (int v = 0; v <= top; v += step) {
        const double y = kTop + kPlotH - double(v) * kPlotH / top;
        s += "<line class=\"grid\" x1=\"" + std::to_string(kLeft) + "\" x2=\"" +
             std::to_string(kLeft + kPlotW) + "\" y1=\"" + num(y) + "\" y2=\"" + num(y) + "\"/>";
        s += "<text class=\"axis\" x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + num(y + 4) +
             "\" text-anchor=\"end\">" + std::to_string(v) + unit + "</text>\n";
    }
    return s;
}

std::string xLabels(const std::vector<DayFigures>& b, double slot) {
    std::string s;
    // Rounds up, so 12 bars get a label each, 13 get every second one (seven labels) and 62 get
    // every sixth (eleven). Labels sit at the middle of their bar's slot.
    const std::size_t every = (b.size() + 11) / 12; // at most twelve labels
    for (std::size_t i = 0; i < b.size(); i += every)
        s += "<text class=\"axis\" x=\"" + num(kLeft + slot * (double(i) + 0.5)) + "\" y=\"" +
             std::to_string(kTop + kPlotH + 18) + "\" text-anchor=\"middle\">" + html(shortDate(b[i].date)) +
             "</text>";
    return s + "\n";
}

std::string roundsChart(const std::vector<DayFigures>& b) {
    // Starting at 1 keeps top above 0, by which the bar heights are divided.
    int most = 1;
    for (const DayFigures& d : b) most = std::max(most, d.rounds);
    const int step = niceStep(most);
    // Raised to a whole number of steps, so that the highest grid line is the top of the plot: 23
    // rounds with a step of 5 give 25.
    const int top = (most + step - 1) / step * step;
    // There must be at least one bar; playerPage draws the charts only for a history with rounds.
    // A bar fills 70 % of its slot and is centred in it by the half-gap added to x.
    const double slot = double(kPlotW) / double(b.size());
    const double width = std::max(1.0, slot * 0.7);
    std::string s = svgOpen("Раунды и очки по дням") + yAxis(top, step, "");
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double x = kLeft + slot * double(i) + (slot - width) / 2;
        // Both bars of a day share the same place and the same tooltip, which is why the lambda
        // takes only the height and the class.
        const auto bar = [&](int v, const char* cls) {
            const double h = double(v) * kPlotH / top;
            return "<rect class=\"" + std::string(cls) + "\" x=\"" + num(x) + "\" y=\"" +
                   num(kTop + kPlotH - h) + "\" width=\"" + num(width) + "\" height=\"" + num(h) +
                   "\"><title>" + html(b[i].date) + ": " +
                   text::counted(b[i].rounds, "раунд", "раунда", "раундов") + ", " +
                   text::counted(b[i].points, "очко", "очка", "очков") + "</title></rect>";
        };
        // The order matters: SVG paints later shapes over earlier ones, so the points bar covers
        // the foot of the taller rounds bar. The other way round, the points would be hidden.
        s += bar(b[i].rounds, "rounds") + bar(b[i].points, "points");
        // Above 31 bars the figures would run into each other, so they are left out. The legend in
        // playerPage tests the same 31 and must change with it.
        if (b.size() <= 31)
            s += "<text class=\"value\" x=\"" + num(x + width / 2) + "\" y=\"" +
                 num(kTop + kPlotH - double(b[i].rounds) * kPlotH / top - 3) + "\" text-anchor=\"middle\">" +
                 std::to_string(b[i].points) + "/" + std::to_string(b[i].rounds) + "</text>";
        s += "\n";
    }
    return s + xLabels(b, slot) + "</svg>\n";
}

std::string exposureChart(const std::vector<DayFigures>& b) {
    // The scale reaches at least 12 s, so a child who plays only at short times does not get a
    // chart that magnifies small changes. Reading rbegin needs a time in every bar, which
    // figuresOf ensures by counting each round's exposure under its day.
    int most = 12;
    for (const DayFigures& d : b) most = std::max(most, d.exposures.rbegin()->first);
    // Rounded up to an even number: 13 becomes 14, and 12 stays.
    const int top = (most + 1) / 2 * 2;
    const double slot = double(kPlotW) / double(b.size());
    const auto y = [&](int v) { return kTop + kPlotH - double(v) * kPlotH / top; };
    // Up to 12 s the grid goes by 2; above that it takes a sixth of top in whole seconds, so 30
    // gives a step of 5 and 14 a step of 2.
    std::string s = svgOpen("Время показа слов по дням") + yAxis(top, top <= 12 ? 2 : top / 6, " с");
    std::string line;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double x = kLeft + slot * (double(i) + 0.5);
        // The map is ordered by seconds, so its two ends are the day's shortest and longest time.
        // On a day with a single time there is no span to draw, only the dot.
        const int lo = b[i].exposures.begin()->first, hi = b[i].exposures.rbegin()->first,
                  mid = median(b[i].exposures);
        if (hi > lo)
            s += "<line class=\"range\" x1=\"" + num(x) + "\" x2=\"" + num(x) + "\" y1=\"" + num(y(lo)) +
                 "\" y2=\"" + num(y(hi)) + "\"/>";
        s += "<circle class=\"mid\" cx=\"" + num(x) + "\" cy=\"" + num(y(mid)) + "\" r=\"" +
             num(std::clamp(slot / 4, 1.5, 4.0)) + "\"><title>" + html(b[i].date) + ": обычно " +
             std::to_string(mid) + " с, от " + std::to_string(lo) + " до " + std::to_string(hi) +
             " с</title></circle>\n";
        // Gathers the dots' centres for the trend line, which is drawn once, after the loop,
        // through the daily medians.
        line += (line.empty() ? "" : " ") + num(x) + "," + num(y(mid));
        // The rounds «Авто» set: a ring at their usual time, so that the staircase shows beside the
        // times an adult chose.
        if (!b[i].automatic.empty()) {
            // These rounds are also part of the dot's median, since figuresOf counts them in
            // exposures as well. The ring's radius is always larger than the dot's, so the two
            // stay apart to the eye even when they share a centre.
            int rounds = 0;
            for (const auto& [e, n] : b[i].automatic) rounds += n;
            const int autoMid = median(b[i].automatic);
            s += "<circle class=\"auto\" cx=\"" + num(x) + "\" cy=\"" + num(y(autoMid)) + "\" r=\"" +
                 num(std::clamp(slot / 3, 2.5, 6.0)) + "\"><title>" + html(b[i].date) + ": «Авто» — " +
                 text::counted(rounds, "раунд", "раунда", "раундов") + ", обычно " + std::to_string(autoMid) +
                 " с, от " + std::to_string(b[i].automatic.begin()->first) + " до " +
                 std::to_string(b[i].automatic.rbegin()->first) + " с</title></circle>\n";
        }
    }
    return s + "<polyline class=\"trend\" points=\"" + line + "\"/>\n" + xLabels(b, slot) + "</svg>\n";
}

std::string faultlessTable(const std::vector<CellFigures>& cells) {
    std::vector<int> exposures, levels;
    for (const CellFigures& c : cells) {
        exposures.push_back(c.exposure);
        levels.push_back(c.level);
    }
    // std::unique removes only neighbours that are equal, so the exposures, which start again at
    // each level, have to be sorted first.
    std::sort(exposures.begin(), exposures.end());
    exposures.erase(std::unique(exposures.begin(), exposures.end()), exposures.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end()); // cells come by level
    std::string s = "<table class=\"share\"><thead><tr><th>Слов в раунде</th>";
    for (int e : exposures) s += "<th>" + std::to_string(e) + " с</th>";
    s += "</tr></thead><tbody>\n";
    for (int level : levels) {
        s += "<tr><th>" + std::to_string(level) + "</th>";
        for (int e : exposures) {
            const auto c = std::find_if(cells.begin(), cells.end(), [&](const CellFigures& x) {
                return x.level == level && x.exposure == e;
            });
            // Not every level was played at every time, and a pair without rounds is shown as a
            // dash, so that it is not mistaken for 0 %.
            if (c == cells.end()) {
                s += "<td class=\"none\">—</td>";
                continue;
            }
            const int p = percent(c->faultless, c->rounds);
            // From pale red at none to green at all, light enough for black text and for print.
            const int r = 250 - p * 90 / 100, g = 215 + p * 25 / 100, bl = 205 - p * 20 / 100;
            // A share of 0 gives rgb(250,215,205), 50 gives rgb(205,227,195) and 100 gives
            // rgb(160,240,185). The figures stay valid colours because faultless rounds are a part
            // of the rounds, so p lies between 0 and 100.
            s += "<td style=\"background:rgb(" + std::to_string(r) + "," + std::to_string(g) + "," +
                 std::to_string(bl) + ")\"><b>" + std::to_string(p) + " %</b><br><small>" +
                 std::to_string(c->faultless) + " из " + std::to_string(c->rounds) + "</small></td>";
        }
        s += "</tr>\n";
    }
    return s + "</tbody></table>\n";
}

// What the missed-words table counts, for the note above it.
constexpr const char* kMissedMeans =
    "Слово считается пропущенным один раз за каждый раунд, где его картинку нашли только после ошибки "
    "(в старых записях, где это не сказано, — каждое слово раунда с ошибкой). «Доля» — часть таких "
    "раундов среди всех, где слово показывали.";

std::string missedTable(const std::vector<MissedWord>& missed) {
    if (missed.empty())
        return "<p class=\"good\">Ни одного раунда с ошибкой — ни одно слово не пропущено.</p>\n";
    std::string s = "<table class=\"words\"><thead><tr><th>Слово</th><th>Пропущено</th><th>Показано "
                    "раз</th><th>Доля</th></tr></thead><tbody>\n";
    for (const MissedWord& w : missed)
        s += "<tr><td>" + html(w.word) + "</td><td>" + std::to_string(w.missed) + "</td><td>" +
             std::to_string(w.shown) + "</td><td>" + std::to_string(percent(w.missed, w.shown)) +
             " %</td></tr>\n";
    return s + "</tbody></table>\n";
}

// Words to read aloud with the child: one item each, kept whole on its line.
std::string wordItems(const std::vector<std::string>& words, const char* kind) {
    // kind becomes a second CSS class and has to be one that kStyle knows together with wordlist:
    // "hard" for the large words or "confident" for the small ones.
    std::string s = std::string("<ul class=\"wordlist ") + kind + "\">";
    for (const std::string& w : words) s += "<li>" + html(w) + "</li>";
    return s + "</ul>\n";
}

// The words section of a child's page: the hard words first, as the ones to practise, then the
// words read with confidence, then how many words the child has met.
std::string wordsSection(const WordsFigures& w, const RoundLine& last) {
    // The Russian notes below spell these numbers out, so changing a constant stops the build here
    // until the sentences are changed too.
    static_assert(kConfidentReads == 2 && kHardMisses == 2 && kHardShowings == 3,
                  "the notes say them in words");
    std::string s = "<section class=\"wordsection\">\n<h2>Слова</h2>\n";
    // last has to be the round from which wordsOf took its pace, the newest one, because the note
    // on confident words quotes its exposure. The number of words joins a heading only when its
    // list is not empty.
    s += "<h3>Ещё трудные" + (w.hard.empty() ? std::string() : ": " + std::to_string(w.hard.size())) +
         "</h3>\n<p class=\"note\">Слова, которые ребёнок пропустил (нашёл картинку только после ошибки) "
         "хотя бы два раза из трёх последних показов. Прочитайте их вместе вслух.</p>\n";
    s += w.hard.empty() ? "<p class=\"good\">Сейчас таких слов нет.</p>\n" : wordItems(w.hard, "hard");
    s += "<h3>Читает уверенно" +
         (w.confident.empty() ? std::string() : ": " + std::to_string(w.confident.size())) +
         "</h3>\n<p class=\"note\">Слова, которые ребёнок два последних раза прочитал верно, и оба раза их "
         "показывали не дольше, чем сейчас (" +
         std::to_string(last.exposure) + " с).</p>\n";
    s += w.confident.empty() ? "<p class=\"none\">Пока ни одного: слово попадёт сюда, когда его два раза "
                               "подряд прочитают верно при нынешнем времени показа.</p>\n"
                             : wordItems(w.confident, "confident");
    s += "<p class=\"met\">";
    // levelWords is filled in only when wordsOf was given the word list. Without it there is no
    // total to compare with, and the sentence counts the words met alone.
    if (w.levelWords > 0) {
        s += "Встречено <b>" + std::to_string(w.levelMet) + "</b> " +
             std::string(text::plural(w.levelMet, "слово", "слова", "слов")) + " из " +
             std::to_string(w.levelWords) + ", которые показывает нынешний уровень (" +
             text::counted(last.level, "слово", "слова", "слов") + " в раунде)";
        // Words met outside the present level's range, on a higher level played earlier for
        // example, are not in levelMet, so the full count is added when it is larger.
        if (w.met > w.levelMet)
            s += "; всего встречено " + text::counted(w.met, "разное слово", "разных слова", "разных слов");
        s += ".";
    } else {
        s += "Встречено <b>" + std::to_string(w.met) + "</b> " +
             std::string(text::plural(w.met, "разное слово", "разных слова", "разных слов")) + ".";
    }
    return s + "</p>\n</section>\n";
}

// Embedded in every page, so that a page needs no second file. The class names here are those the
// chart and table functions write, and renaming one means changing both. print-color-adjust asks
// the browser to keep backgrounds on paper; without it the coloured shares and summary boxes may
// print white.
constexpr const char* kStyle = R"(<style>
@page { size: A4; margin: 14mm; }
body { font-family: "DejaVu Sans", Arial, "Segoe UI", sans-serif; color: #222; max-width: 182mm; margin: 0 auto; padding: 8px; font-size: 11pt; line-height: 1.35; }
h1 { font-size: 17pt; margin: 0 0 2px; color: #135; }
h2 { font-size: 13pt; margin: 18px 0 4px; color: #135; border-bottom: 1px solid #9ab; }
.made, .note { color: #555; font-size: 9.5pt; margin: 2px 0 6px; }
section { break-inside: avoid; page-break-inside: avoid; }
.summary { display: grid; grid-template-columns: repeat(4, 1fr); gap: 6px; margin: 10px 0; }
.summary div { background: #eef4f8; border-radius: 6px; padding: 6px 8px; }
.summary b { display: block; font-size: 16pt; color: #135; }
svg { width: 100%; height: auto; display: block; }
svg text { font-family: inherit; }
.grid { stroke: #dde3e8; stroke-width: 1; }
.axis { font-size: 11px; fill: #555; }
.value { font-size: 10px; fill: #333; }
.rounds { fill: #b9cde0; }
.points { fill: #2e8b57; }
.range { stroke: #7aa6cf; stroke-width: 3; }
.mid { fill: #1f5f99; }
.trend { fill: none; stroke: #1f5f99; stroke-width: 1.5; }
.auto { fill: none; stroke: #e07b00; stroke-width: 2; }
.legend span { display: inline-block; width: 12px; height: 12px; vertical-align: -1px; margin: 0 4px 0 12px; }
table { border-collapse: collapse; margin: 6px 0; }
th, td { border: 1px solid #c5ced6; padding: 3px 8px; text-align: center; }
thead th { background: #eef4f8; font-weight: normal; font-size: 9.5pt; }
table.words td:first-child { text-align: left; font-weight: bold; }
.none { color: #aaa; }
.good { color: #2e6b3f; }
.empty { background: #eef4f8; border-radius: 8px; padding: 14px 18px; font-size: 13pt; }
h3 { font-size: 11.5pt; margin: 10px 0 2px; color: #135; }
.wordlist { list-style: none; margin: 4px 0 6px; padding: 0; line-height: 1.2; }
.wordlist li { display: inline-block; margin: 0 4px 5px 0; padding: 1px 7px; border-radius: 5px; break-inside: avoid; }
.wordlist.hard li { font-size: 20pt; font-weight: bold; background: #fbe3dc; border: 1px solid #e6b3a6; padding: 2px 10px; }
.wordlist.confident li { font-size: 13pt; padding: 0 5px; margin: 0 3px 4px 0; background: #e3f1e6; border: 1px solid #b7d8be; }
.met { margin: 8px 0 2px; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
</style>
)";

std::string timeText(const LocalTime& t) {
    char buffer[8];
    // The remainders leave each part at most two digits and a sign, so the text fits the eight
    // bytes with its closing zero.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", t.hour % 100, t.minute % 100);
    const std::string date = isoTime(t).substr(0, 10);
    return longDate(date) + " г., " + buffer;
}

} // namespace

ReportFigures figuresOf(const std::vector<RoundLine>& rounds) {
    ReportFigures f;
    // Ordered maps do the sorting: a date written as YYYY-MM-DD sorts by time when it sorts as
    // text, and a pair sorts by level and then exposure. The charts and faultlessTable rely on
    // that order.
    std::map<std::string, DayFigures> days;
    std::map<std::pair<int, int>, CellFigures> cells;
    std::unordered_map<std::string, MissedWord> words;
    for (const RoundLine& r : rounds) {
        countShowings(words, r);
        ++f.rounds;
        f.automatic += r.automatic;
        f.points += r.faultless;
        DayFigures& d = days[r.time.substr(0, 10)];
        ++d.rounds;
        d.points += r.faultless;
        // An automatic round is counted here as well as in automatic, which is thus a part of
        // exposures and not a separate share. The bars therefore always have a time to show.
        ++d.exposures[r.exposure];
        if (r.automatic) ++d.automatic[r.exposure];
        CellFigures& c = cells[{r.level, r.exposure}];
        c.level = r.level;
        c.exposure = r.exposure;
        ++c.rounds;
        c.faultless += r.faultless;
    }
    for (auto& [date, d] : days) {
        // The date is known only as the map's key until now; it has to be in the entry before the
        // entry is moved into the vector.
        d.date = date;
        f.days.push_back(std::move(d));
    }
    for (const auto& [key, c] : cells) f.cells.push_back(c);
    f.missed = mostMissed(words);
    // Points into the caller's vector, so the figures must not outlive it, and the vector must not
    // grow while last is in use. It stays null for a history without rounds.
    if (!rounds.empty()) f.last = &rounds.back();
    return f;
}

WordsFigures wordsOf(const std::vector<RoundLine>& rounds, const WordList* wordList) {
    WordsFigures f;
    if (rounds.empty()) return f;
    const std::unordered_map<std::string, WordTrail> trails = trailsOf(rounds);
    // The newest round's exposure is the child's present pace. Slower reads do not count as
    // confident, so a word can leave that list when the time is shortened: two reads at 6 s no
    // longer count at 4 s.
    const int pace = rounds.back().exposure;
    std::vector<std::pair<int, std::string>> hard; // misses, word
    for (const auto& [word, trail] : trails) {
        // A word cannot land in both lists: confidence needs the last two showings read, which
        // leaves room for one miss among three, and a hard word needs two.
        if (trail.confidentAt(pace)) f.confident.push_back(word);
        if (const int misses = trail.misses(); misses >= kHardMisses) hard.emplace_back(misses, word);
    }
    std::sort(f.confident.begin(), f.confident.end(), comesBefore);
    // More misses come first, so three misses of three stand above two of three; comesBefore
    // settles the rest. The trails come out of an unordered map, so without the sort the page's
    // order would not be fixed.
    std::sort(hard.begin(), hard.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : comesBefore(a.second, b.second);
    });
    for (auto& [misses, word] : hard) f.hard.push_back(std::move(word));
    f.met = static_cast<int>(trails.size());
    if (wordList != nullptr) {
        // The set merges a word that the list holds more than once, and empty places are skipped,
        // so the total counts different words. Places are read from 1, not 0.
        std::unordered_set<std::string> level;
        for (int n = 1; n <= lastWordOfLevel(rounds.back().level); ++n)
            if (const std::string& w = wordList->words[static_cast<std::size_t>(n)]; !w.empty())
                level.insert(w);
        f.levelWords = static_cast<int>(level.size());
        // Looks in the trails of the whole history, so a word first met at another level counts as
        // met here too.
        for (const std::string& w : level) f.levelMet += trails.contains(w);
    }
    return f;
}

namespace {

// A player's page: who it is about, the history it is made from, and the link at its foot.
std::string playerPage(const std::string& who, const std::string& historyName, const std::string& foot,
                       const HistoryRead& history, const LocalTime& time, const WordList* wordList);

} // namespace

std::string makeReport(const Player& player, const Player& other, const HistoryRead& history,
                       const LocalTime& time, const WordList* wordList) {
    // The foot is handed over as finished HTML and playerPage puts it in as it is, so the file
    // name and the player's name have to be escaped here.
    return playerPage(player.name + " (" + playerOf(player.progressFile) + ")",
                      historyFileOf(player.progressFile),
                      "Отчёт другого игрока: <a href=\"" + html(reportFileOf(other.progressFile)) + "\">" +
                          html(other.name + " (" + playerOf(other.progressFile) + ")") + "</a>.",
                      history, time, wordList);
}

std::string makeChildReport(const std::string& name, const HistoryRead& history, const LocalTime& time,
                            const WordList* wordList) {
    // A child's page lies in the same folder as the class page, so the link carries only the file
    // name. If the path had no slash, rfind's npos plus 1 would be 0 and the whole string would
    // stay.
    const std::string classPage = kClassPageFile.substr(kClassPageFile.rfind('/') + 1);
    return playerPage(name, historyFileOf(childProgressFile(name)),
                      "Весь класс: <a href=\"" + html(classPage) + "\">успехи класса</a>.", history, time,
                      wordList);
}

std::string makeBesideClassReport(const Player& player, const HistoryRead& history, const LocalTime& time,
                                  const WordList* wordList) {
    // Unlike a child's page, this one lies a folder above the class page, so the link keeps the
    // folder in kClassPageFile. makeClassReport's "../" is the way back.
    return playerPage(
        player.name + " (" + playerOf(player.progressFile) + ")", historyFileOf(player.progressFile),
        "Весь класс: <a href=\"" + html(kClassPageFile) + "\">успехи класса</a>.", history, time, wordList);
}

namespace {

std::string playerPage(const std::string& who, const std::string& historyName, const std::string& foot,
                       const HistoryRead& history, const LocalTime& time, const WordList* wordList) {
    // who and historyName come as plain text and are escaped here; foot is HTML already. The page
    // says UTF-8 in its head, and html() replaces bytes that are not.
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>Успехи: " + html(who) +
        " — Быстрое чтение</title>\n" + kStyle + "</head>\n<body>\n";
    s += "<h1>Успехи в «Быстром чтении»: " + html(who) + "</h1>\n<p class=\"made\">Отчёт составлен " +
         html(timeText(time)) + " по файлу " + html(historyName) + ".</p>\n";

    const ReportFigures f = figuresOf(history.rounds);
    // The charts divide by the number of bars, and the summary reads the first day and the last
    // round, so a history without rounds must turn off here and get only the note.
    if (f.rounds == 0) {
        s +=
            "<p class=\"empty\">Пока здесь пусто: в истории ещё нет ни одного раунда. Раунд записывается, "
            "когда "
            "ребёнок нашёл все показанные слова. Сыграйте несколько раундов и откройте «Успехи» снова.</p>\n";
    } else {
        const std::vector<DayFigures> b = bars(f.days);
        const bool byMonth = b.size() != f.days.size();
        s += "<div class=\"summary\">";
        // The days are sorted, so their ends are the first and last day of play. They are taken
        // from f.days and not from the bars, whose dates may be months.
        const std::string& first = f.days.front().date;
        const std::string& lastDay = f.days.back().date;
        s += "<div><b>" + std::to_string(f.rounds) + "</b>" +
             std::string(text::plural(f.rounds, "раунд сыгран", "раунда сыграно", "раундов сыграно")) +
             "</div>";
        s += "<div><b>" + std::to_string(f.points) + "</b>" +
             std::string(text::plural(f.points, "очко", "очка", "очков")) + ": столько раундов без ошибок (" +
             std::to_string(percent(f.points, f.rounds)) + " %)</div>";
        s += "<div><b>" + std::to_string(f.days.size()) + "</b>" +
             std::string(text::plural(static_cast<long long>(f.days.size()), "день", "дня", "дней")) +
             " с игрой, " +
             (first == lastDay ? html(longDate(first))
                               : "с " + html(longDate(first)) + " по " + html(longDate(lastDay))) +
             "</div>";
        // last is set here, as there is at least one round, and it points into history.rounds,
        // which outlives this function.
        s += "<div><b>" + std::to_string(f.last->exposure) + " с</b>показ в последнем раунде" +
             (f.last->automatic ? " («Авто»)" : "") + ", слов: " + std::to_string(f.last->level) + ", счёт " +
             std::to_string(f.last->score) + "</div>";
        s += "</div>\n";

        s += std::string("<section>\n<h2>Очки и раунды по ") + (byMonth ? "месяцам" : "дням") + "</h2>\n";
        s += "<p class=\"note legend\">Высота столбика —<span class=\"rounds\" "
             "style=\"background:#b9cde0\"></span>"
             "раунды,<span class=\"points\" style=\"background:#2e8b57\"></span>из них без ошибок (очки)." +
             std::string(b.size() <= 31 ? " Над столбиком: очки / раунды." : "") + "</p>\n";
        s += roundsChart(b) + "</section>\n";

        s += std::string(
                 "<section>\n<h2>Время показа слов</h2>\n<p class=\"note\">Сколько секунд слова были на "
                 "экране: точка — обычное время за ") +
             (byMonth ? "месяц" : "день") +
             " (медиана), черта — от самого короткого до самого длинного. Чем ниже, тем быстрее ребёнок "
             "читает." +
             (f.automatic > 0 ? std::string(" Оранжевое кольцо — обычное время раундов, в которых его "
                                            "выбирала сама игра (кнопка «Авто»).")
                              : std::string()) +
             "</p>\n" + exposureChart(b) + "</section>\n";

        s += "<section>\n<h2>Раунды без ошибок по числу слов и времени показа</h2>\n<p class=\"note\">Доля "
             "раундов, "
             "в которых ребёнок не нажал ни одной чужой картинки. Пустая клетка — так не играли.</p>\n" +
             faultlessTable(f.cells) + "</section>\n";

        // Passes the newest round, the same one from which wordsOf takes the pace and the level,
        // so that the notes and the lists agree.
        s += wordsSection(wordsOf(history.rounds, wordList), *f.last);

        s +=
            std::string("<section>\n<h2>Слова, на которых чаще ошибались</h2>\n<p class=\"note\">Раунд "
                        "кончается, когда найдены все слова, поэтому ошибка — это нажатая чужая картинка. ") +
            kMissedMeans + "</p>\n" + missedTable(f.missed) + "</section>\n";
    }
    // Both notes stand outside the branch above, so a history whose lines are all damaged still
    // says so under the empty page's text.
    if (history.cutShort)
        s += "<p class=\"note\">История очень длинная: в отчёт вошли только последние раунды, более ранние "
             "не показаны.</p>\n";
    if (history.damagedLines > 0)
        s += "<p class=\"note\">Пропущено повреждённых строк истории: " +
             std::to_string(history.damagedLines) + ". Остальные раунды показаны полностью.</p>\n";
    s += "<p class=\"note\">" + foot + "</p>\n</body>\n</html>\n";
    return s;
}

} // namespace

// ---- The class page ------------------------------------------------------------------------

namespace {

// Counting days makes dates subtractable across the ends of months and years: 2024-03-01 less
// 2024-02-28 is 2, as that February had 29 days.
std::int64_t dayNumber(const std::string& date) {
    return SystemWallClock::daysFromCivil(field(date, 0, 4), field(date, 5, 2), field(date, 8, 2));
}

// The exposure's last two weeks, small enough for a table cell: a dot for each day played, joined
// across days played one after another.
std::string sparkline(const std::array<int, kTrendDays>& byDay) {
    constexpr int w = 140, h = 30, pad = 3;
    // At least 12 s, as in exposureChart, so that children who play at short times have sparklines
    // of the same scale; only a longer time raises it.
    int top = 12;
    for (int v : byDay) top = std::max(top, v);
    // The fourteen days are spread from edge to edge, thus over thirteen gaps of about 10.3 units.
    // Upwards, 0 s is at the foot: with a top of 12, 12 s lies at y = 3, 6 s at 15 and 0 s at 27.
    const auto x = [](std::size_t i) { return pad + double(i) * (w - 2 * pad) / (kTrendDays - 1); };
    const auto y = [&](int v) { return pad + (h - 2 * pad) * (1 - double(v) / top); };
    std::string s = "<svg class=\"spark\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                    "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                    "\" role=\"img\" aria-label=\"Время показа за две недели\">";
    s += "<line class=\"base\" x1=\"" + num(x(0)) + "\" x2=\"" + num(x(kTrendDays - 1)) + "\" y1=\"" +
         num(h - pad) + "\" y2=\"" + num(h - pad) + "\"/>";
    std::string line;
    // Runs one step past the last day, so that a run of play reaching today is drawn as well; the
    // size test comes first and keeps that extra step from reading the array. A 0 means a day
    // without play and ends the run.
    for (std::size_t i = 0; i <= byDay.size(); ++i) {
        if (i < byDay.size() && byDay[i] > 0) {
            line += (line.empty() ? "" : " ") + num(x(i)) + "," + num(y(byDay[i]));
            continue;
        }
        // A space in line means at least two points. A day played between two idle ones gives no
        // line, only its dot: with play on days 1, 2 and 4, the first two are joined and the
        // fourth stands alone.
        if (line.find(' ') != std::string::npos) s += "<polyline points=\"" + line + "\"/>";
        line.clear();
    }
    // A second pass, so that the dots are painted over the lines.
    for (std::size_t i = 0; i < byDay.size(); ++i)
        if (byDay[i] > 0)
            s += "<circle cx=\"" + num(x(i)) + "\" cy=\"" + num(y(byDay[i])) + "\" r=\"2.2\"><title>" +
                 std::to_string(byDay[i]) + " с</title></circle>";
    return s + "</svg>";
}

} // namespace

ClassRow classRowOf(const std::string& name, const std::vector<RoundLine>& rounds, const LocalTime& today) {
    ClassRow row;
    row.name = name;
    const std::int64_t last = SystemWallClock::daysFromCivil(today.year, today.month, today.day);
    // One map of exposures for each of the last kTrendDays days, the oldest first, today in the
    // last slot.
    std::array<std::map<int, int>, kTrendDays> exposures;
    // The newest day of play kTrendDays days back or earlier, and its exposures.
    std::int64_t before = std::numeric_limits<std::int64_t>::min();
    std::map<int, int> exposuresBefore;
    std::string lastDate;
    for (const RoundLine& r : rounds) {
        ++row.rounds;
        row.points += r.faultless;
        const std::string date = r.time.substr(0, 10);
        if (date != lastDate) { // a history is in time order: a new date is a new day
            ++row.days;
            lastDate = date;
        }
        // ago is 0 for today and negative for a round dated after today, when the clock was ahead.
        // Such a round counts in the totals but belongs to neither span below.
        const std::int64_t day = dayNumber(date), ago = last - day;
        // With fourteen days, today goes to slot 13 and the day thirteen days ago to slot 0;
        // fourteen days ago is already the earlier span.
        if (ago >= 0 && ago < kTrendDays)
            ++exposures[static_cast<std::size_t>(kTrendDays - 1 - ago)][r.exposure];
        // By the day, not by the line's place: a clock set back must not hide the newer day.
        if (ago >= kTrendDays && day >= before) {
            // A newer day replaces what was gathered for an older one, and an equal day adds to
            // it, so in the end the map holds a single day's rounds.
            if (day > before) exposuresBefore.clear();
            before = day;
            ++exposuresBefore[r.exposure];
        }
    }
    // A day without rounds is skipped and keeps its 0, which sparkline reads as no play.
    for (std::size_t i = 0; i < exposures.size(); ++i)
        if (!exposures[i].empty()) row.exposureByDay[i] = median(exposures[i]);
    if (!exposuresBefore.empty()) row.exposureTwoWeeksAgo = median(exposuresBefore);
    if (!rounds.empty()) {
        row.lastLevel = rounds.back().level;
        row.lastExposure = rounds.back().exposure;
        row.lastDate = lastDate;
    }
    // Called without a word list, because the class table shows only the confident and hard words
    // and not how much of the level was met.
    const WordsFigures words = wordsOf(rounds);
    row.confidentWords = static_cast<int>(words.confident.size());
    row.hardWords = static_cast<int>(words.hard.size());
    row.attention = attentionOf(rounds, today);
    return row;
}

std::string attentionOf(const std::vector<RoundLine>& rounds, const LocalTime& today) {
    const std::int64_t last = SystemWallClock::daysFromCivil(today.year, today.month, today.day);
    struct Misses {
        int count = 0;
        std::set<std::int64_t> days;
    };
    // Counts for each word how often it was missed and on which days. The days are a set, so five
    // misses in one afternoon are still one day and do not reach kAttentionMissDays.
    std::map<std::string, Misses> misses;
    struct Day {
        std::map<int, int> exposures, levels; // seconds or words -> rounds
    };
    std::map<std::int64_t, Day> days;
    for (const RoundLine& r : rounds) {
        const std::int64_t day = dayNumber(r.time.substr(0, 10));
        // Only today and the thirteen days before it count; a round dated after today is left out
        // as well.
        if (last - day < 0 || last - day >= kTrendDays) continue;
        ++days[day].exposures[r.exposure];
        ++days[day].levels[r.level];
        // Only a miss that the history states counts. A round that does not say which word was
        // missed adds nothing here.
        for (std::size_t i = 0; i < r.words.size(); ++i)
            if (outcomeOf(r, static_cast<int>(i) + 1) == Outcome::Missed) {
                Misses& m = misses[r.words[i]];
                ++m.count;
                m.days.insert(day);
            }
    }
    std::vector<std::string> why;

    std::vector<std::pair<std::string, Misses>> stuck;
    if (!misses.empty()) {
        // The trails cover the whole history and not just the two weeks, so each word missed in
        // that span has one and at() finds it. They are built only when there was a miss.
        const std::unordered_map<std::string, WordTrail> trails = trailsOf(rounds);
        const int pace = rounds.back().exposure;
        for (auto& [word, m] : misses)
            if (m.count >= kAttentionMisses && static_cast<int>(m.days.size()) >= kAttentionMissDays &&
                !trails.at(word).confidentAt(pace))
                stuck.emplace_back(word, std::move(m));
    }
    // The most missed come first, because only the first few are named.
    std::sort(stuck.begin(), stuck.end(), [](const auto& a, const auto& b) {
        return a.second.count != b.second.count ? a.second.count > b.second.count
                                                : comesBefore(a.first, b.first);
    });
    if (!stuck.empty()) {
        // Three words are named and the rest only counted: with five stuck words the text ends in
        // «и ещё 2».
        constexpr std::size_t kNamed = 3;
        std::string words;
        for (std::size_t i = 0; i < std::min(stuck.size(), kNamed); ++i)
            words +=
                (i ? ", «" : "«") + stuck[i].first + "» (" +
                text::counted(stuck[i].second.count, "раз", "раза", "раз") + " за " +
                text::counted(static_cast<long long>(stuck[i].second.days.size()), "день", "дня", "дней") +
                ")";
        if (stuck.size() > kNamed) words += " и ещё " + std::to_string(stuck.size() - kNamed);
        why.push_back(
            (stuck.size() == 1 ? "снова и снова пропускает слово " : "снова и снова пропускает слова ") +
            words);
    }

    // Days are keyed by their number, so the map's ends are the earliest and latest day played
    // within the two weeks. With fewer than five days of play, two of them say too little about a
    // trend.
    if (static_cast<int>(days.size()) >= kAttentionPlayDays) {
        const Day& first = days.begin()->second;
        const Day& newest = days.rbegin()->second;
        const int was = median(first.exposures), now = median(newest.exposures);
        // Flags a child whose usual time did not drop, unless it was already 2 s or less at the
        // start or the rounds now hold more words. From 6 s to 6 s at four words is flagged; from
        // 6 s to 7 s on going from four words to six is not.
        if (now >= was && was > kAttentionFastExposure && median(newest.levels) <= median(first.levels))
            why.push_back("время показа за две недели не сократилось: было " + std::to_string(was) +
                          " с, теперь " + std::to_string(now) + " с");
    }
    // Joins the reasons with "; " and returns an empty string when there are none, which
    // makeClassReport takes as no flag. The text is plain and is escaped there.
    std::string said;
    for (const std::string& w : why) said += (said.empty() ? "" : "; ") + w;
    return said;
}

std::string makeClassReport(const std::vector<ClassRow>& rows, const std::vector<MissedWord>& missed,
                            const LocalTime& time, bool sheetLinked, const std::vector<Player>& beside) {
    // The note under the table spells these limits out in Russian, so a changed constant has to
    // stop the build until the note is changed too.
    static_assert(kAttentionMisses == 3 && kAttentionMissDays == 2 && kAttentionPlayDays == 5 &&
                      kAttentionFastExposure == 2 && kTrendDays == 14,
                  "the note under the table says them in words");
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>Успехи "
        "класса — Быстрое чтение</title>\n" +
        std::string(kStyle) +
        "<style>\n.class { width: 100%; }\n.class td:first-child { text-align: left; font-weight: bold; }\n"
        ".class tr, .class tbody { break-inside: avoid; page-break-inside: avoid; }\n"
        ".class td { white-space: nowrap; }\n.class td:first-child, .class td.none { white-space: normal; }\n"
        ".class { font-size: 10pt; }\n.class th, .class td { padding: 3px 5px; }\n"
        ".spark { display: block; margin: 0 auto; width: 126px; height: 27px; }\n"
        ".spark polyline { fill: none; stroke: #1f5f99; stroke-width: 1.5; }\n"
        ".spark circle { fill: #1f5f99; }\n.spark .base { stroke: #dde3e8; }\n"
        "a { color: #135; }\n"
        // The flag's row goes with its child's, above it without a line between.
        ".class tr.attention td { white-space: normal; text-align: left; font-weight: normal; font-size: "
        "9.5pt; "
        "background: #fff4e3; border-top: none; }\n"
        ".class tr.flagged td { border-bottom: none; }\n"
        ".flag { font-weight: bold; color: #8a4b00; }\n"
        "</style>\n</head>\n<body>\n";
    s += "<h1>Успехи класса в «Быстром чтении»</h1>\n<p class=\"made\">Отчёт составлен " +
         html(timeText(time)) + ", " +
         text::counted(static_cast<long long>(rows.size()), "ребёнок", "ребёнка", "детей") +
         " в классе. Имя ведёт на страницу ребёнка.</p>\n";
    // writeClassReports passes false when the table could not be written, and the page then offers
    // no link to it. The folder is cut off because both files lie side by side.
    if (sheetLinked) {
        const std::string sheet = kClassSheetFile.substr(kClassSheetFile.rfind('/') + 1);
        s += "<p class=\"made\">Таблица для учёта: <a href=\"" + html(sheet) + "\">" + html(sheet) +
             "</a>.</p>\n";
    }
    // Not a section kept whole: a class of 40 runs over a page, and the table is not to leave the first
    // page empty.
    s += "<div>\n<h2>Дети</h2>\n<table class=\"class\"><thead><tr><th>Имя</th><th>Раундов</th><th>Очков "
         "(без ошибок)</th><th>Дней с игрой</th><th>Последний раунд</th><th>Слов читает уверенно</th>"
         "<th>Трудных слов</th><th>Время показа за две недели</th></tr></thead>\n";
    bool cut = false;
    // A body per child, so that a child's flag is never printed on the next page.
    for (const ClassRow& r : rows) {
        // The link is only a file name, since the children's pages lie beside the class page. Row
        // and flag share one tbody, which the style asks the printer not to split.
        s += std::string("<tbody><tr") + (r.attention.empty() ? "" : " class=\"flagged\"") +
             "><td><a href=\"" + html(reportFileOf(r.name + ".txt")) + "\">" + html(r.name) + "</a></td>";
        // Remembered across the rows, so that the note on long histories appears once at the foot
        // of the page.
        cut = cut || r.cutShort;
        // The problem is tested first: a history that could not be read also has 0 rounds and
        // would otherwise say that the child has not played yet. The name plus the seven joined
        // columns make up the table's eight.
        if (!r.problem.empty()) {
            s += "<td colspan=\"7\" class=\"none\">" + html(r.problem) + "</td></tr>";
        } else if (r.rounds == 0) {
            s += "<td>0</td><td class=\"none\">—</td><td>0</td><td class=\"none\">ещё не играл(а)</td><td "
                 "class=\"none\">—</td><td class=\"none\">—</td><td class=\"none\">—</td></tr>";
        } else {
            s += "<td>" + std::to_string(r.rounds) + "</td><td>" + std::to_string(r.points) + " (" +
                 std::to_string(percent(r.points, r.rounds)) + " %)</td><td>" + std::to_string(r.days) +
                 "</td><td>" + text::counted(r.lastLevel, "слово", "слова", "слов") + ", " +
                 std::to_string(r.lastExposure) + " с</td><td>" + std::to_string(r.confidentWords) +
                 "</td><td>" + std::to_string(r.hardWords) + "</td><td>" + sparkline(r.exposureByDay) +
                 "</td></tr>";
        }
        // A row of its own across all eight columns, because the reasons can be long and the cells
        // above do not wrap.
        if (!r.attention.empty())
            s += "\n<tr class=\"attention\"><td colspan=\"8\"><span class=\"flag\">Стоит позаниматься "
                 "отдельно:</span> " +
                 html(r.attention) + "</td></tr>";
        s += "</tbody>\n";
    }
    s += "</table>\n<p class=\"note\">Очко — раунд без ошибок. Читает уверенно — слова, "
         "прочитанные верно два последних раза при нынешнем времени показа; трудные — пропущенные хотя бы "
         "два раза из трёх последних показов (списки — на странице ребёнка). Время показа: сколько секунд "
         "слова были на экране, обычное за день (точка); чем ниже, тем быстрее ребёнок читает.</p>\n"
         "<p class=\"note\">«Стоит позаниматься отдельно»: за последние две недели ребёнок пропустил одно и "
         "то же слово три раза или больше в разные дни и пока не читает его уверенно, или играл не меньше "
         "пяти дней, а время показа в последний из них не короче, чем в первый (если только оно уже не "
         "2 с и меньше и ребёнок не перешёл на больше слов в раунде).</p>\n</div>\n";
    if (!beside.empty()) {
        // Their pages lie in the game folder, one up from the class page.
        s += "<p>Рядом с классом играют и дома:";
        for (std::size_t i = 0; i < beside.size(); ++i)
            s += std::string(i ? ", " : " ") + "<a href=\"../" + html(reportFileOf(beside[i].progressFile)) +
                 "\">" + html(beside[i].name + " (" + playerOf(beside[i].progressFile) + ")") + "</a>";
        s += ".</p>\n";
    }
    s += "<section>\n<h2>Слова, на которых класс чаще ошибался</h2>\n<p class=\"note\">" +
         std::string(kMissedMeans) + " Раунды всех детей вместе.</p>\n" + missedTable(missed) +
         "</section>\n";
    if (cut)
        s += "<p class=\"note\">История некоторых детей очень длинная: вошли только последние раунды.</p>\n";
    return s + "</body>\n</html>\n";
}

std::string makeClassSheet(const std::vector<ClassRow>& rows) {
    constexpr char kSeparator = ';'; // what Excel with Russian settings splits a CSV file at
    const auto line = [](const std::vector<std::string>& cells) {
        std::string s;
        // The separator goes between cells only, and csvField is told which one it is, so that a
        // cell containing it can be told from two cells.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) s += kSeparator;
            s += csvField(cells[i], kSeparator);
        }
        return s + "\r\n";
    };
    // An exposure of 0 means that there is none, and is left blank, so that a spreadsheet neither
    // shows it as 0 s nor takes it into an average.
    const auto number = [](int v) { return v > 0 ? std::to_string(v) : std::string(); };
    // The three leading bytes are the UTF-8 byte order mark, by which Excel recognises the
    // encoding; without it the Cyrillic would be read in an older code page.
    std::string sheet =
        "\xEF\xBB\xBF" + line({"Имя", "Раундов", "Очков", "Без ошибок, %", "Дней с игрой", "Последний раунд",
                               "Показ сейчас, с", "Показ две недели назад, с", "Примечание"});
    for (const ClassRow& r : rows) {
        if (!r.problem.empty()) {
            // Seven blank cells keep the problem in the ninth column, under the heading for notes.
            // Zeros would look like a child who has not played.
            sheet += line({r.name, "", "", "", "", "", "", "", r.problem});
            continue;
        }
        // 05.03.2024: a date as a Russian spreadsheet reads and shows one.
        const std::string date =
            r.lastDate.size() == 10
                ? r.lastDate.substr(8, 2) + "." + r.lastDate.substr(5, 2) + "." + r.lastDate.substr(0, 4)
                : std::string();
        // The cells follow the order of the headings above, and the two lists must change
        // together. A child without rounds gets 0 rounds and 0 points but a blank share, as there
        // is nothing to divide.
        sheet += line({r.name, std::to_string(r.rounds), std::to_string(r.points),
                       r.rounds > 0 ? std::to_string(percent(r.points, r.rounds)) : std::string(),
                       std::to_string(r.days), date, number(r.lastExposure), number(r.exposureTwoWeeksAgo),
                       r.cutShort ? "история очень длинная: сосчитаны только последние раунды" : ""});
    }
    return sheet;
}

namespace {

// The game's word list, for the words section's «из N»; nothing when it cannot be read (the
// section then counts the words met alone).
std::optional<WordList> readWordList(Files& files) {
    const FileRead read = files.read(kWordListFile, kWordListReadLimit);
    if (read.error) return std::nullopt;
    return parseWordList(read.bytes);
}

// The folder refuses writing: no right to (a folder of the system, a write-protected stick) or a
// read-only disk. Any other failure (a full disk, a page a folder stands in for) is the box's.
bool refusal(std::error_code e) {
    // The system's code is mapped to its portable condition first, as in reasonText, so the three
    // comparisons do not depend on the platform.
    const std::error_condition c = e.default_error_condition();
    return c == std::errc::permission_denied || c == std::errc::operation_not_permitted ||
           c == std::errc::read_only_file_system;
}

// Writes a page or table into place in to; a failure goes into made's problem: notWritten, which
// says what failed as a parent or teacher calls it («Отчёт девочки (Ki) не записан»), and why.
bool writeInto(ReportsMade& made, Files& to, const std::string& place, std::string_view bytes,
               const std::string& notWritten) {
    // An error code is true when it holds an error. Each message ends in a line break, so that
    // several can follow one another; whoever returns made to its caller removes the last one.
    if (const std::error_code e = to.replace(place, bytes)) {
        made.problem += notWritten + " (" + reasonText(e) + ").\n";
        // Once set, it stays set: a single refused file is enough for writeReportsWhereWritable to
        // try the other folder, even when later files fail for another reason.
        made.refused = made.refused || refusal(e);
        return false;
    }
    return true;
}

// A home player's history in from, empty when there is none; nullopt, with the problem added to
// made's, when it is there and cannot be read.
std::optional<HistoryRead> playersHistory(Files& from, const Player& player, std::size_t historyReadLimit,
                                          ReportsMade& made) {
    const std::string historyName = historyFileOf(player.progressFile);
    // A missing history is not a failure. The player has simply not played yet and gets a page
    // that says so, whereas a history that cannot be read gives no page.
    if (!from.exists(historyName)) return HistoryRead{};
    const FileRead read = from.readEnd(historyName, historyReadLimit);
    if (read.error) {
        made.problem +=
            fileProblem(historyName, "история не прочитана (" + reasonText(read.error) + ")") + "\n";
        return std::nullopt;
    }
    return parseHistoryEnd(read);
}

// The page of a home player kept beside the class, from their history in from into page in to; a
// problem is added to made's.
void writeBesidePage(Files& from, Files& to, const std::string& page, const Player& player,
                     const LocalTime& now, std::size_t historyReadLimit, const WordList* wordList,
                     ReportsMade& made) {
    // After a failed read nothing is written, as a page with no rounds would claim that the player
    // never played. The message is already in made.
    const std::optional<HistoryRead> history = playersHistory(from, player, historyReadLimit, made);
    if (!history) return;
    if (writeInto(made, to, page, makeBesideClassReport(player, *history, now, wordList),
                  "Отчёт " + player.nameOf + " (" + playerOf(player.progressFile) + ") не записан"))
        made.written.push_back(page);
}

ReportsMade writeClassReports(Files& from, Files& to, const std::string& toFolder,
                              const std::vector<Child>& children, const LocalTime& now,
                              std::size_t historyReadLimit) {
    // Puts toFolder before a name. An empty toFolder means the root of to, and then no slash may
    // be added, because the name would become an absolute path on some systems.
    const auto placeOf = [&](const std::string& name) {
        return toFolder.empty() ? name : toFolder + "/" + name;
    };
    // There already in the game folder; in another, a failure here is the pages' to say.
    (void)to.makeFolder(placeOf(kClassFolder));
    const std::optional<WordList> wordList = readWordList(from);
    ReportsMade made;
    std::vector<ClassRow> rows;
    std::unordered_map<std::string, MissedWord> words;
    // One child's history in memory at a time.
    for (const Child& child : children) {
        const std::string progress = childProgressFile(child.name);
        const std::string historyName = historyFileOf(progress);
        HistoryRead history;
        std::string problem;
        if (from.exists(historyName)) {
            const FileRead read = from.readEnd(historyName, historyReadLimit);
            if (read.error) {
                problem = "история не прочитана (" + reasonText(read.error) + ")";
                made.problem += fileProblem(historyName, problem) + "\n";
            } else {
                history = parseHistoryEnd(read);
            }
        }
        ClassRow row = classRowOf(child.name, history.rounds, now);
        // The row is kept even when the history could not be read, so the child is not missing
        // from the class page but stands there with the reason.
        row.problem = problem;
        row.cutShort = history.cutShort;
        rows.push_back(std::move(row));
        for (const RoundLine& r : history.rounds) countShowings(words, r);
        // Comes after the row is stored: only the child's own page is skipped, and the class page
        // and table still list the child.
        if (!problem.empty()) continue;
        if (const std::string page = placeOf(reportFileOf(progress)); writeInto(
                made, to, page, makeChildReport(child.name, history, now, wordList ? &*wordList : nullptr),
                "Отчёт ребёнка «" + child.name + "» не записан"))
            made.written.push_back(page);
    }
    const std::vector<Player> beside = playersWhoPlayed(from);
    for (const Player& p : beside)
        writeBesidePage(from, to, placeOf(reportFileOf(p.progressFile)), p, now, historyReadLimit,
                        wordList ? &*wordList : nullptr, made);
    // Named first: the class page, then its table, then the children's pages.
    const std::string sheet = placeOf(kClassSheetFile), page = placeOf(kClassPageFile);
    // The table is written before the class page because the page has to know whether there is one
    // to link to.
    const bool sheetWritten =
        writeInto(made, to, sheet, makeClassSheet(rows), "Таблица класса для учёта не записана");
    // Each goes to the front in turn, first the table and then the page, which gives page, table,
    // children. If one fails, the others keep their order.
    if (sheetWritten) made.written.insert(made.written.begin(), sheet);
    if (writeInto(made, to, page, makeClassReport(rows, mostMissed(words), now, sheetWritten, beside),
                  "Отчёт класса не записан")) {
        made.written.insert(made.written.begin(), page);
        made.toOpen.push_back(page);
    }
    // Removes the last message's line break; the ones between messages stay.
    if (!made.problem.empty()) made.problem.pop_back();
    return made;
}

} // namespace

ReportsMade writeReports(Files& from, Files& to, const WallClock& clock, std::size_t historyReadLimit,
                         const std::string& toFolder) {
    // The clock is read once, so that all pages of a run carry the same time and count their two
    // weeks from the same day.
    const LocalTime now = clock.now();
    // A game folder with a class list takes this path instead of the two players' one. The limit
    // for each history is lowered to kChildHistoryReadLimit if the caller's is larger, since a
    // class can have many histories to read.
    if (const ClassRead theClass = readClassList(from); theClass.isClass())
        return writeClassReports(from, to, toFolder, theClass.children, now,
                                 std::min(historyReadLimit, kChildHistoryReadLimit));
    ReportsMade made;
    const std::optional<WordList> wordList = readWordList(from);
    const std::vector<Player>& list = players();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Player& p = list[i];
        const std::optional<HistoryRead> read = playersHistory(from, p, historyReadLimit, made);
        // This player's page is left as it was and the next player still gets one.
        if (!read) continue;
        const HistoryRead& history = *read;
        const std::string page =
            toFolder.empty() ? reportFileOf(p.progressFile) : toFolder + "/" + reportFileOf(p.progressFile);
        // The remainder makes the last player's link lead back to the first: with two players, 0
        // links to 1 and 1 to 0.
        if (!writeInto(
                made, to, page,
                makeReport(p, list[(i + 1) % list.size()], history, now, wordList ? &*wordList : nullptr),
                "Отчёт " + p.nameOf + " (" + playerOf(p.progressFile) + ") не записан"))
            continue;
        made.written.push_back(page);
        if (!history.rounds.empty()) made.toOpen.push_back(page);
    }
    // With no round anywhere, the first page says how the report fills; but a player's page that
    // failed is not stood in for by another player's empty one.
    if (made.toOpen.empty() && made.problem.empty() && !made.written.empty())
        made.toOpen.push_back(made.written.front());
    if (!made.problem.empty()) made.problem.pop_back();
    return made;
}

ReportsMade writeReports(Files& files, const WallClock& clock, std::size_t historyReadLimit) {
    // The game folder serves as both source and target.
    return writeReports(files, files, clock, historyReadLimit);
}

ReportsMade writeReportsWhereWritable(Files& game, Files* user, const std::string& key,
                                      const WallClock& clock) {
    ReportsMade inGame = writeReports(game, clock);
    // Only a refusal to write leads to the second run. Other failures, such as a full disk, are
    // returned as they are, and so is a refusal when there is no user folder to turn to.
    if (!inGame.refused || user == nullptr) return inGame;
    const std::string folder = kUserReportsFolder + "/" + key;
    // Made a step at a time, from the cache folder itself: a fresh account may have none yet.
    std::error_code e = user->makeFolder("");
    // For a folder "a/b/c" this makes "a", "a/b" and, when no slash is left, the whole path, since
    // substr takes npos as the rest. The break has to come before the loop's own step: npos + 1 is
    // 0, and the search would start again from the front. The first error ends the loop.
    for (std::size_t slash = folder.find('/'); !e; slash = folder.find('/', slash + 1)) {
        e = user->makeFolder(folder.substr(0, slash));
        if (slash == std::string::npos) break;
    }
    if (e) {
        // The line break goes in front here, because writeReports has already removed the one at
        // the end.
        inGame.problem +=
            "\nПапка «" + user->path(folder) + "» для отчёта тоже не создана (" + reasonText(e) + ").";
        return inGame;
    }
    // Histories still come from the game folder, and every page is made anew, including those that
    // the first run could write. That run's lists and messages are dropped, so the caller sees
    // only where the reports are now.
    ReportsMade elsewhere = writeReports(game, *user, clock, kHistoryReadLimit, folder);
    elsewhere.movedTo = user->path(folder);
    return elsewhere;
}

std::string movedText(const std::string& folder) {
    return "Папка игры закрыта для записи, поэтому отчёт записан в «" + folder + "».";
}

std::string browserDidNotOpen(const std::string& path) {
    return "Отчёт записан в «" + path + "», но браузер не открылся: откройте этот файл сами.";
}

} // namespace vext
