// Measures what the words-and-pictures window costs in the core: a 12-megapixel phone photo (JPEG,
// 4000 × 3000, stored sideways with EXIF orientation 6) made into a game picture, its time and peak
// memory measured in a process of its own; and the bundled folder's 135 words loaded with every
// thumbnail decoded. Not a test: prints the figures, exits with 1 when one is missed (the picture
// median over 1 s or over 250 MB, the folder over 300 ms).
//   picture_bench [--runs N] [--keep]   (--keep: the folder picture-bench/ with the photo is left)
#include "disk_files.h"
#include "picture_maker.h"
#include "picture_timing.h"
#include "word_book.h"
#include "word_fit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace vext;
using Stopwatch = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double ms(Stopwatch::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A photo-like picture: smooth light and shade with fine noise, so that the JPEG is as large as a
// phone's (a flat picture would compress to almost nothing).
std::string phonePhoto() {
    const int w = 4000, h = 3000;
    Pixels p{w, h, {}};
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::mt19937 noise(12);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            const int grain = static_cast<int>(noise() % 24);
            q[0] = static_cast<std::uint8_t>((x * 200 / w + grain) % 256);
            q[1] = static_cast<std::uint8_t>((y * 200 / h + grain) % 256);
            q[2] = static_cast<std::uint8_t>(((x + y) * 100 / (w + h) + 2 * grain) % 256);
            q[3] = 255;
        }
    return test::withOrientation(test::jpegOf(p, 90), 6, true);
}

int convert(const char* file, int runs) {
    const bench::PictureTiming t = bench::timeMaking(file, runs);
    if (!t.refusal.empty()) {
        std::printf("refused: %s\n", t.refusal.c_str());
        return 1;
    }
    std::printf("12-MP JPEG (%.1f MB) to a game picture: median %.0f ms (best %.0f, worst %.0f) of %d; peak "
                "memory %.0f MB\n",
                static_cast<double>(t.fileBytes) / 1e6, 1000 * t.median, 1000 * t.best, 1000 * t.worst, runs,
                t.peakMegabytes);
    return t.median < 1.0 && t.peakMegabytes < 250 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    bool keep = false;
    for (int i = 1; i < argc; ++i) keep = keep || std::strcmp(argv[i], "--keep") == 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (argc == 4 && std::strcmp(argv[1], "--convert") == 0) return convert(argv[2], std::atoi(argv[3]));

    const fs::path folder = fs::absolute("picture-bench");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path photo = folder / "photo.jpg";
    {
        const std::string jpeg = phonePhoto();
        std::ofstream(photo, std::ios::binary).write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));
    }
    // In a process of its own, so that making the photo does not count in the peak.
    const std::string command =
        "\"" + std::string(argv[0]) + "\" --convert \"" + photo.string() + "\" " + std::to_string(runs);
    const int pictureResult = std::system(command.c_str());

    fs::copy(VEXT_CONTENT_DIR, folder / "game", fs::copy_options::recursive);
    DiskFiles files(folder / "game");
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        const auto start = Stopwatch::now();
        WordBook book(files, form::widerThanWordBox([](std::string_view word, const form::Font&) {
                          return static_cast<int>(word.size());
                      }));
        if (const std::string problem = book.load(); !problem.empty()) std::printf("%s\n", problem.c_str());
        int thumbnails = 0;
        for (int n = 1; n <= kWordLines; ++n) thumbnails += book.picture(n).width > 0;
        best = std::min(best, ms(Stopwatch::now() - start));
        if (r == 0) std::printf("the bundled folder: %d thumbnails\n", thumbnails);
    }
    std::printf("135 words loaded with their marks and every thumbnail decoded: best %.0f ms of %d\n", best,
                runs);
    if (!keep) fs::remove_all(folder);
    return pictureResult == 0 && best < 300 ? 0 : 1;
}
