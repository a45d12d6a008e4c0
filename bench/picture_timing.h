#pragma once
// What the picture benches measure the same way: a file made into a game picture a number of times,
// timed, with the process's peak memory after (Linux: the peak resident size; Windows: the peak
// working set). Run it in a process of its own, so that only the making counts in the peak.
#include "game_picture.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vext::bench {

inline double peakMegabytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
#endif
}

struct PictureTiming {
    std::size_t fileBytes = 0;
    std::string refusal; // why the picture was refused; empty when it was made every time
    // In seconds, over the runs. The median is the figure: the machine's cores are shared, and a
    // single run may wait for them.
    double best = 0, median = 0, worst = 0;
    double peakMegabytes = 0;
};

inline PictureTiming timeMaking(const std::string& file, int runs) {
    using Stopwatch = std::chrono::steady_clock;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PictureTiming timing;
    timing.fileBytes = bytes.size();
    std::vector<double> took;
    for (int r = 0; r < runs; ++r) {
        const auto start = Stopwatch::now();
        const MadePicture made = makeGamePicture(bytes);
        took.push_back(std::chrono::duration<double>(Stopwatch::now() - start).count());
        if (!made.error.empty()) {
            timing.refusal = made.error;
            return timing;
        }
    }
    std::sort(took.begin(), took.end());
    timing.best = took.front();
    timing.median = took[took.size() / 2];
    timing.worst = took.back();
    timing.peakMegabytes = peakMegabytes();
    return timing;
}

} // namespace vext::bench
