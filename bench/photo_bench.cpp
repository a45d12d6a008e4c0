// Measures what a phone's largest photos cost when a grown-up chooses one for a word: a 200-megapixel
// (16384 × 12288) and a 50-megapixel (8160 × 6120) JPEG, stored sideways with EXIF orientation 6, each
// made into a game picture in a process of its own: its time (the median of the runs) and the
// process's peak memory (Linux: the peak resident size; Windows: the peak working set). The photos are
// written here at each run (photo-bench/, removed after) by libjpeg-turbo, row by row, with a phone's
// chroma halving at quality 92 and a fine grain, so that they are as large as a phone's.
// Not a test: prints the figures, and exits with 1 when a photo takes 3 s or more or 400 MB or more. Built in
// both editions; the Windows one runs under Wine.
//   photo_bench [--runs N] [--keep]
#include "picture_maker.h"
#include "picture_timing.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vext;
namespace fs = std::filesystem;

namespace {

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
    const bench::PictureTiming t = bench::timeMaking(file, runs);
    if (!t.refusal.empty()) {
        std::printf("refused: %s\n", t.refusal.c_str());
        return 2;
    }
    std::printf("  %s (%.1f MB): median %.2f s (best %.2f, worst %.2f) of %d; peak memory %.0f MB\n",
                fs::path(file).filename().string().c_str(), static_cast<double>(t.fileBytes) / 1e6, t.median,
                t.best, t.worst, runs, t.peakMegabytes);
    std::fflush(stdout);
    return t.median < 3.0 && t.peakMegabytes < 400 ? 0 : 1;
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
