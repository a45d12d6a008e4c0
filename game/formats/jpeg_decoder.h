#pragma once
// JPEG files read by libjpeg-turbo, which can shrink a photo by 2, 4 or 8 while decoding it: a
// 200-megapixel phone photo becomes a game picture from a 25-megapixel decode at most, never a
// whole one.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vext::jpeg {

// What a JPEG's header says, read without decoding its pixels.
struct Header {
    int width = 0, height = 0;
    // A JPEG of several scans (a progressive one, mostly) keeps every coefficient of the picture
    // while it decodes, at any scale: this many bytes.
    bool severalScans = false;
    std::int64_t coefficientBytes = 0;
};

// The header of a JPEG file (which starts with FF D8); false when libjpeg refuses it.
bool readHeader(std::string_view file, Header& header);

// Pixels at 1/denominator of the stored size (1, 2, 4 or 8; each side rounded up), 3 bytes each
// (red, green, blue), top row first. Grey and CMYK come out as colour.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};
enum class Outcome { decoded, damaged, outOfMemory };
// A file whose data ends before its pixels do is damaged; libjpeg's other warnings are let pass,
// as other programs let them pass (a phone's stray bytes between segments, for one).
Outcome decode(std::string_view file, int denominator, Decoded& out);

} // namespace vext::jpeg
