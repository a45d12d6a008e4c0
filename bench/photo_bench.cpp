// Measures what a phone's largest photos cost when a grown-up chooses one for a word: a 200-megapixel
// (16384 × 12288) and a 50-megapixel (8160 × 6120) JPEG, stored sideways with EXIF orientation 6, each
// made into a game picture in a process of its own: its time (the median of the runs) and the
// process's peak memory (Linux: the peak resident size; Windows: the peak working set). The photos are
// written here at each run (photo-bench/, removed after) by libjpeg-turbo, row by row, with a phone's
// chroma halving at quality 92 and a fine grain, so that they are as large as a phone's.
// Not a test: prints the figures, and exits with 1 when a photo takes 3 s or more or 400 MB or more. Built in
// both editions; the Windows one runs under Wine.
//   photo_bench [--runs N] [--keep]
#include "game_picture.h"
#include "picture_maker.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vext;
using Stopwatch = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double peakMegabytes() {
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

// A photo-like JPEG of w × h: smooth light and shade with a fine grain (a flat picture would
// compress to almost nothing, and decoding time follows the file's size). Written a row at a time,
// so that making it needs no picture-sized memory.
std::string phonePhoto(int w, int h) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors); // the bench's own pixels: an error here ends the program
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // 4:2:0, as phones write
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    std::uint32_t noise = 12;
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 29); // 0..7
            unsigned char* q = row.data() + 3 * x;
            q[0] = static_cast<unsigned char>((x / 64 % 4 * 20 + x * 120 / w + grain) % 256);
            q[1] = static_cast<unsigned char>((y / 48 % 3 * 25 + y * 120 / h + grain) % 256);
            q[2] = static_cast<unsigned char>(((x + y) * 80 / (w + h) + 60 + 2 * grain) % 256);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return test::withOrientation(jpeg, 6, true);
}

// Run as its own process, so that only the making of the picture counts in the peak.
int convert(const char* file, int runs) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> took;
    for (int r = 0; r < runs; ++r) {
        const auto start = Stopwatch::now();
        const MadePicture made = makeGamePicture(bytes);
        took.push_back(std::chrono::duration<double>(Stopwatch::now() - start).count());
        if (!made.error.empty()) {
            std::printf("refused: %s\n", made.error.c_str());
            return 2;
        }
    }
    std::sort(took.begin(), took.end());
    const double median = took[took.size() / 2];
    const double peak = peakMegabytes();
    // The median: the machine's cores are shared, and a single run may wait for them.
    std::printf("  %s (%.1f MB): median %.2f s (best %.2f, worst %.2f) of %d; peak memory %.0f MB\n",
                fs::path(file).filename().string().c_str(), static_cast<double>(bytes.size()) / 1e6, median,
                took.front(), took.back(), runs, peak);
    std::fflush(stdout);
    return median < 3.0 && peak < 400 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--convert") == 0) return convert(argv[2], std::atoi(argv[3]));
    int runs = 3;
    bool keep = false;
    for (int i = 1; i < argc; ++i) keep = keep || std::strcmp(argv[i], "--keep") == 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    const fs::path folder = fs::absolute("photo-bench");
    fs::create_directories(folder);
    struct Photo {
        const char* name;
        int width, height;
    };
    const Photo photos[] = {{"photo-200mp.jpg", 16384, 12288}, {"photo-50mp.jpg", 8160, 6120}};
    int result = 0;
    std::printf("A phone photo (stored sideways) made into a game picture:\n");
    std::fflush(stdout); // before the processes of the photos print theirs
    for (const Photo& photo : photos) {
        const fs::path file = folder / photo.name;
        if (!fs::exists(file)) {
            const std::string jpeg = phonePhoto(photo.width, photo.height);
            std::ofstream(file, std::ios::binary)
                .write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));
        }
        std::string command =
            "\"" + std::string(argv[0]) + "\" --convert \"" + file.string() + "\" " + std::to_string(runs);
#ifdef _WIN32
        command = "\"" + command + "\""; // cmd.exe takes off the outer quotes
#endif
        if (std::system(command.c_str()) != 0) result = 1;
    }
    if (!keep) fs::remove_all(folder);
    return result;
}
