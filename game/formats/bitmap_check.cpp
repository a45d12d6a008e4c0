/*
 * Judges from the headers whether a BMP looks whole: little-endian size fields are read, held to
 * limits, and the pixel bytes they call for are compared with the bytes present. The checks lean
 * on the ones before them, so their order matters. The answer is an empty string or one of the
 * Russian reasons in bitmap_reason.
 */
#include "bitmap_check.h"

#include <cstdint>

namespace vext {

namespace {

std::uint32_t le(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::int64_t kMaxSide = 10000;
const std::string kNotAPicture(bitmap_reason::kNotBmp);
const std::string kDamaged(bitmap_reason::kDamaged);

} // namespace

std::string checkBitmap(std::string_view b) {
    // These 26 bytes cover the shortest header, so its reads up to offset 25 stay inside the data.
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return kNotAPicture;
    const std::uint32_t pixelsAt = le(b, 10, 4);
    const std::uint32_t infoSize = le(b, 14, 4);
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bits = 0, compression = 0;
    if (infoSize == 12) { // the oldest header
        width = le(b, 18, 2);
        height = le(b, 20, 2);
        planes = le(b, 22, 2);
        bits = le(b, 24, 2);
    } else if (infoSize >= 40 && infoSize <= 124) {
        if (b.size() < kFileHeader + infoSize) return kDamaged;
        width = static_cast<std::int32_t>(le(b, 18, 4));
        height = static_cast<std::int32_t>(le(b, 22, 4));
        planes = le(b, 26, 2);
        bits = le(b, 28, 2);
        compression = le(b, 30, 4);
    } else {
        return kNotAPicture;
    }
    // The height is held in 64 bits, so even the lowest 32-bit value can be negated.
    if (height < 0) height = -height; // rows stored top down
    if (planes != 1 || width <= 0 || height <= 0) return kNotAPicture;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return kNotAPicture;
    if (width > kMaxSide || height > kMaxSide) return std::string(bitmap_reason::kTooLarge);
    if (pixelsAt < kFileHeader + infoSize || pixelsAt > b.size()) return kDamaged;

    const bool packed = compression == 1 || compression == 2; // run-length coded rows
    if (compression > 3 && compression != 6) return kNotAPicture;
    // Coded rows have no length that follows from the width, so one byte of pixel data is enough
    // here.
    if (packed) return pixelsAt < b.size() ? std::string() : kDamaged;
    // Rows are padded to four bytes: 3 points at 24 bits are 72 bits, which take 12 bytes.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (static_cast<std::int64_t>(b.size()) - pixelsAt < rowBytes * height) return kDamaged;
    return {};
}

} // namespace vext
