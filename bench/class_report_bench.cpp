// Measures «Успехи» for a class: 40 children with 1,000 rounds each (the class page and forty
// children's pages written), and what a hostile class folder costs: a list of 5,000 names and a
// history that is a link to /dev/zero. Toolkit-free; the game folder is a fresh folder under the
// working directory. Exits with 1 when a figure is missed: the pages over 1 s (median), or the
// process's peak memory over 200 MB.
//   class_report_bench [--children N] [--rounds N] [--runs N] [--keep FOLDER] [--smoke]
#include "class_list.h"
#include "disk_files.h"
#include "history.h"
#include "report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifdef __unix__
#include <sys/resource.h>
#endif

using namespace vext;
using Stopwatch = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double ms(Stopwatch::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct FixedClock : WallClock {
    LocalTime now() const override { return {2026, 12, 16, 10, 0, 0, 180}; }
};

// A child's history: ten rounds a school day for a hundred days before the report, the exposure
// falling and the level rising, a wrong click in about one round of four.
std::string childHistory(const std::string& name, int rounds, std::uint32_t seed) {
    std::string bytes = kHistoryHeader;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    const std::int64_t today = SystemWallClock::daysFromCivil(2026, 12, 16);
    const int days = (rounds + 9) / 10;
    int score = 0;
    for (int i = 0; i < rounds; ++i) {
        const int day = i / 10;
        // The date of that day, counted back from days since the epoch.
        const int z = static_cast<int>(today - days + day) + 719468, era = z / 146097, doe = z - era * 146097;
        const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
        const int d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9,
                  y = yoe + era * 400 + (m <= 2);
        RoundLine r;
        r.time = isoTime({y, m, d, 10, i % 10 * 2, next(60), 180});
        r.player = name;
        r.level = std::min(5, 1 + day * 5 / std::max(1, days));
        r.exposure = std::max(2, 12 - day * 10 / std::max(1, days));
        for (int w = 0; w < r.level; ++w) r.words.push_back("слово" + std::to_string(1 + next(115)));
        r.hits = r.level;
        r.misses = next(4) == 0 ? 1 + next(2) : 0;
        r.faultless = r.misses == 0;
        score += r.faultless;
        r.score = score;
        bytes += formatRoundLine(r);
    }
    return bytes;
}

long peakKilobytes() {
#ifdef __unix__
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return 0;
#endif
}

} // namespace

int main(int argc, char** argv) {
    int children = kMaxChildren, rounds = 1000, runs = 5;
    std::string keep;
    bool smoke = false; // a run that checks it works, not how fast: a busy machine decides no figure
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--smoke")) smoke = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--children")) children = std::stoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::stoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--runs")) runs = std::stoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--keep")) keep = argv[i + 1];
    }
    const fs::path folder =
        !keep.empty() ? fs::path(keep)
                      : fs::current_path() /
                            ("class-bench-" + std::to_string(Stopwatch::now().time_since_epoch().count()));
    fs::create_directories(folder);
    DiskFiles files(folder);
    FixedClock clock;
    bool ok = true;

    ClassList list(files);
    for (int c = 1; c <= children; ++c) {
        const std::string name = "Ребёнок " + std::to_string(c);
        if (!list.add(name).done()) ok = false;
        files.replace(historyFileOf(childProgressFile(name)),
                      childHistory(name, rounds, static_cast<std::uint32_t>(c)));
    }
    std::vector<double> pageMs;
    std::size_t pageBytes = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Stopwatch::now();
        const ReportsMade made = writeReports(files, clock);
        pageMs.push_back(ms(Stopwatch::now() - t0));
        pageBytes = files.read(kClassPageFile, 64u << 20).bytes.size();
        if (!made.problem.empty()) {
            std::printf("problem: %s\n", made.problem.c_str());
            ok = false;
        }
        // Each child's page, the class page and its table.
        if (made.written.size() != static_cast<std::size_t>(children) + 2) ok = false;
    }
    std::sort(pageMs.begin(), pageMs.end());
    const double median = pageMs[pageMs.size() / 2];
    std::printf(
        "class pages, %d children x %d rounds, %d runs: median %.1f ms, worst %.1f ms (class page %.0f "
        "KB)\n",
        children, rounds, runs, median, pageMs.back(), double(pageBytes) / 1e3);

    // Hostile: five thousand names in the list, one child's history a link to an endless device.
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "1\tИмя " + std::to_string(i) + "\r\n";
    files.replace(kClassListFile, many);
#ifdef __unix__
    fs::remove(folder / "класс" / "Имя 0-history.csv");
    fs::create_symlink("/dev/zero", folder / "класс" / "Имя 0-history.csv");
#endif
    const auto t0 = Stopwatch::now();
    const ReportsMade hostile = writeReports(files, clock);
    const double hostileMs = ms(Stopwatch::now() - t0);
    ClassList read(files);
    const std::string said = read.load();
    std::printf(
        "a list of 5,000 names and a history linked to /dev/zero: %.1f ms, %zu children read; %s; %s\n",
        hostileMs, read.children().size(), said.c_str(), hostile.problem.c_str());
    if (read.children().size() != static_cast<std::size_t>(kMaxChildren)) ok = false;

    std::error_code ignored;
    if (keep.empty()) fs::remove_all(folder, ignored);
    const long peak = peakKilobytes();
    std::printf("peak memory of the whole run: %.1f MB\n", double(peak) / 1024);
    const bool met = median < 1000.0 && peak < 200 * 1024;
    if (!met) std::printf("figures missed: pages under 1 s and peak memory under 200 MB are wanted\n");
    return ok && (met || smoke) ? 0 : 1;
}
