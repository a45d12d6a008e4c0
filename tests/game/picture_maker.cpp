/*
 * Builds image files in memory as byte strings. Pixels are filled in row by row and handed to
 * stb_image_write, whose output is gathered through a callback, since its stdio side is switched
 * off. The Exif segment and the bare headers are put together by hand from fixed bytes and
 * integers of a chosen byte order.
 */
#include "picture_maker.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_warnings_off.h"
#include VEXT_STB_IMAGE_WRITE
#include "stb_warnings_on.h"

namespace vext::test {

namespace {
// Appends, because the encoder may hand over one file in several pieces; context is the caller's
// string.
void collect(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
// Writes the low n bytes of v, highest first: 17 in two bytes gives 00 11.
void big(std::string& out, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void little(std::string& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
} // namespace

Pixels solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Pixels p{w, h, {}};
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
    return p;
}

Pixels quarters(int w, int h) {
    static constexpr std::uint8_t kQuarter[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    Pixels p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The lower half adds 2 and the right half adds 1. With an odd size the middle goes
            // right or down: at w = 5, columns 0 and 1 are left, 2 to 4 right.
            const std::uint8_t* c = kQuarter[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
            p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
        }
    return p;
}

std::string pngOf(const Pixels& p) {
    std::string out;
    stbi_write_png_to_func(collect, &out, p.width, p.height, 4, p.rgba.data(), p.width * 4);
    return out;
}

std::string jpegOf(const Pixels& p, int quality) {
    std::string out;
    // JPEG has no alpha, so the fourth channel is dropped here.
    stbi_write_jpg_to_func(collect, &out, p.width, p.height, 4, p.rgba.data(), quality);
    return out;
}

std::string withOrientation(const std::string& jpeg, int orientation, bool bigEndian) {
    const auto put = [bigEndian](std::string& out, std::uint32_t v, int n) {
        bigEndian ? big(out, v, n) : little(out, v, n);
    };
    std::string tiff = bigEndian ? "MM" : "II";
    put(tiff, 42, 2);
    put(tiff, 8, 4); // the first directory follows the header
    put(tiff, 2, 2); // two entries: a resolution unit first, then the orientation
    // Each entry is tag, type 3 (a 16-bit number), count 1, then a four-byte value field, where
    // the number comes first and two zero bytes fill the rest.
    put(tiff, 0x0128, 2), put(tiff, 3, 2), put(tiff, 1, 4), put(tiff, 2, 2), put(tiff, 0, 2);
    put(tiff, 0x0112, 2), put(tiff, 3, 2), put(tiff, 1, 4),
        put(tiff, static_cast<std::uint32_t>(orientation), 2), put(tiff, 0, 2);
    put(tiff, 0, 4); // no next directory
    std::string segment = "\xFF\xE1";
    // The length counts its own two bytes and the six of the Exif mark, but not the FF E1 marker:
    // 2 + 6 + 38 = 46. It is big-endian whatever order the TIFF part uses.
    big(segment, static_cast<std::uint32_t>(2 + 6 + tiff.size()), 2);
    segment += std::string("Exif\0\0", 6) + tiff;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string out = "\x89PNG\r\n\x1a\n";
    big(out, 13, 4);
    out += "IHDR";
    big(out, width, 4);
    big(out, height, 4);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    out += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    big(out, 0, 4);                                // the checksum, which no reader here looks at
    big(out, 0, 4);
    out += "IEND";
    big(out, 0, 4);
    return out;
}

std::string jpegHeaderOnly(std::uint16_t width, std::uint16_t height, bool progressive) {
    std::string out = progressive ? "\xFF\xD8\xFF\xC2" : "\xFF\xD8\xFF\xC0";
    // 8 fixed bytes and 3 for each of three components; the scan header's 12 is likewise 6 + 3 ×
    // 2.
    big(out, 17, 2);
    out += '\x08';
    big(out, height, 2);
    big(out, width, 2);
    out += '\x03';
    for (int c = 1; c <= 3; ++c) out += {static_cast<char>(c), '\x11', '\x00'};
    out += "\xFF\xDA"; // a scan of the three components' first coefficients
    big(out, 12, 2);
    out += '\x03';
    for (int c = 1; c <= 3; ++c) out += {static_cast<char>(c), '\x00'};
    // A progressive scan of first coefficients must end at 0, a baseline one covers 0 to 63.
    out += progressive ? std::string("\x00\x00\x00", 3) : std::string("\x00\x3F\x00", 3);
    out += "\xFF\xD9";
    return out;
}

} // namespace vext::test
