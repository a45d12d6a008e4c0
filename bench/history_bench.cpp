// Measures what the history costs: one settled round appended (on the child's click) and the
// reports made from a 10,000-round history (years of daily play). Toolkit-free; the game folder is
// a fresh folder on disk under the working directory. Exits with 1 when a figure is missed:
// appending over 1 ms (median) or the report over 0.5 s (median).
//   history_bench [--appends N] [--rounds N] [--runs N] [--keep FOLDER]   (--keep: the folder is left, to
//   look at)
#include "disk_files.h"
#include "game.h"
#include "history.h"
#include "remembered_words.h"
#include "report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace vext;
using Stopwatch = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double ms(Stopwatch::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

struct FixedClock : WallClock {
    LocalTime now() const override { return {2026, 12, 16, 10, 0, 0, 180}; }
};

// A plausible history: ten rounds a day for a thousand days, exposure falling and levels rising
// as the child gets faster, a wrong click in about one round of four.
std::string longHistory(int rounds) {
    std::string bytes = kHistoryHeader;
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    int score = 0;
    for (int i = 0; i < rounds; ++i) {
        const int day = i / 10;
        const int days = static_cast<int>(SystemWallClock::daysFromCivil(2023, 1, 1)) + day;
        // The date of that day, counted back from days since the epoch.
        const int z = days + 719468, era = z / 146097, doe = z - era * 146097;
        const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
        const int d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9,
                  y = yoe + era * 400 + (m <= 2);
        RoundLine r;
        r.time = isoTime({y, m, d, 17, i % 10 * 2, next(60), 180});
        r.player = "Ki";
        r.level = std::min(5, 1 + day / 200);
        r.exposure = std::max(2, 12 - day / 100);
        for (int w = 0; w < r.level; ++w) r.words.push_back("слово" + std::to_string(1 + next(115)));
        r.hits = r.level;
        r.misses = next(4) == 0 ? 1 + next(2) : 0;
        r.faultless = r.misses == 0;
        if (!r.faultless) r.notRead = {1 + next(r.level)};
        score += r.faultless;
        r.score = score;
        bytes += formatRoundLine(r);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    int appends = 2000, rounds = 10000, runs = 7;
    std::string keep;
    bool smoke = false; // a run that checks it works, not how fast: a busy machine decides no figure
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--smoke")) smoke = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--appends")) appends = std::stoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::stoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--runs")) runs = std::stoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--keep")) keep = argv[i + 1];
    }
    const fs::path folder =
        !keep.empty() ? fs::path(keep)
                      : fs::current_path() /
                            ("history-bench-" + std::to_string(Stopwatch::now().time_since_epoch().count()));
    fs::create_directories(folder);
    DiskFiles files(folder);
    FixedClock clock;

    // Appending: a level-5 round settled, as countHit records it.
    GameState s;
    for (int w = 1; w <= 5; ++w) {
        s.words[static_cast<std::size_t>(w)] = "велосипед";
        s.shown[static_cast<std::size_t>(w)] = static_cast<std::uint8_t>(w);
    }
    s.level = 5;
    s.exposure = 4;
    s.hits = 5;
    History history(files);
    std::vector<double> appendMs;
    for (int i = 0; i < appends; ++i) {
        s.score = i;
        const auto t0 = Stopwatch::now();
        history.recordSettled("Ki.txt", s, clock.now());
        appendMs.push_back(ms(Stopwatch::now() - t0));
    }
    const bool allWritten = history.unwritten() == 0;

    // The report from a long history.
    const std::string bytes = longHistory(rounds);
    files.replace("Ki-history.csv", bytes);
    std::vector<double> reportMs;
    std::size_t pageBytes = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Stopwatch::now();
        const ReportsMade made = writeReports(files, clock);
        reportMs.push_back(ms(Stopwatch::now() - t0));
        pageBytes = files.read("Ki-report.html", 64u << 20).bytes.size();
        if (!made.problem.empty()) std::printf("problem: %s\n", made.problem.c_str());
    }
    // The memory of the child's words: made from the history when the player is chosen, then a
    // round's words chosen from it at the start of each round.
    std::vector<double> memoryMs, chooseUs;
    WordArray listed;
    for (int w = 1; w <= kWordLines; ++w) listed[static_cast<std::size_t>(w)] = "слово" + std::to_string(w);
    WordMemory memory;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Stopwatch::now();
        const FileRead read = files.readEnd("Ki-history.csv", kHistoryReadLimit);
        memory = rememberedWords(parseHistoryEnd(read).rounds, WordNumbers(listed));
        memoryMs.push_back(ms(Stopwatch::now() - t0));
    }
    SeededRandom chance(1);
    const int today = dayNumber(2026, 12, 16);
    for (int i = 0; i < 1000; ++i) {
        const auto t0 = Stopwatch::now();
        const std::vector<int> words = chooseRoundWords(memory, {5, kLastShownWord, today, 4}, chance);
        chooseUs.push_back(ms(Stopwatch::now() - t0) * 1000.0);
        if (words.size() != 5) std::printf("a round of %zu words!\n", words.size());
    }

    std::error_code ignored;
    if (keep.empty()) fs::remove_all(folder, ignored);

    const double appendMedian = median(appendMs), reportMedian = median(reportMs);
    std::printf("append one round (%d appends): median %.3f ms, 95th %.3f ms, worst %.3f ms%s\n", appends,
                appendMedian, percentile(appendMs, 0.95), *std::max_element(appendMs.begin(), appendMs.end()),
                allWritten ? "" : " (some not written!)");
    std::printf(
        "reports from %d rounds (%.1f MB of history, page %.0f KB), %d runs: median %.1f ms, worst %.1f ms\n",
        rounds, double(bytes.size()) / 1e6, double(pageBytes) / 1e3, runs, reportMedian,
        *std::max_element(reportMs.begin(), reportMs.end()));
    std::printf("memory of the words from %d rounds, at the player's choice: median %.1f ms, worst %.1f ms\n",
                rounds, median(memoryMs), *std::max_element(memoryMs.begin(), memoryMs.end()));
    std::printf("a round's words chosen from it: median %.1f us, worst %.1f us\n", median(chooseUs),
                *std::max_element(chooseUs.begin(), chooseUs.end()));
    const bool met = allWritten && appendMedian < 1.0 && reportMedian < 500.0;
    if (!met) std::printf("figures missed: append median under 1 ms and report under 500 ms are wanted\n");
    return met || (smoke && allWritten) ? 0 : 1;
}
