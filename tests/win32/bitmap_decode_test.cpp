// The board's and the cover's BMP files as GDI decodes them: the formats the game's pictures come in,
// and broken files refused with a reason instead of a crash. The built-in JPEGs come through the game
// core's decoder.
#include "bitmap_decode.h"
#include "picture_maker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vext::win32::decodeBmp;
using vext::win32::decodeJpeg;
using vext::win32::Pixels;

// Low byte first, as BMP stores its numbers, whatever the host's order: 0x7c00 becomes 00 7c.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xffff));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A 2 × 2 bitmap: the rows as given (bottom-up unless topDown), after the palette or masks.
std::string bmp(int bits, std::uint32_t compression, const std::string& extra, const std::string& rows,
                bool topDown = false) {
    std::string info;
    put32(info, 40);
    put32(info, 2);
    // A negative height marks rows stored from the top down; -2 goes in as 0xFFFFFFFE.
    put32(info, topDown ? static_cast<std::uint32_t>(-2) : 2u);
    put16(info, 1);
    put16(info, static_cast<std::uint16_t>(bits));
    put32(info, compression);
    put32(info, static_cast<std::uint32_t>(rows.size()));
    put32(info, 2835);
    put32(info, 2835);
    // A palette entry takes 4 bytes, so 16 bytes of extra make 4 colours. Above 8 bits, extra
    // holds masks or nothing and the count stays 0.
    put32(info, bits <= 8 ? static_cast<std::uint32_t>(extra.size() / 4) : 0u); // colours used
    put32(info, 0);
    std::string file = "BM";
    // The pixels start after the 14-byte file header, the 40-byte info header and extra: at 54
    // with no extra, 66 with three masks, 70 with four palette colours.
    const auto offset = static_cast<std::uint32_t>(14 + info.size() + extra.size());
    put32(file, offset + static_cast<std::uint32_t>(rows.size()));
    put32(file, 0);
    put32(file, offset);
    return file + info + extra + rows;
}

// Red lands in bits 16 to 23 and blue in the lowest byte. Through put32 that gives blue, green,
// red, zero, the byte order of a BMP palette entry, and the same value serves to check the decoded
// pixels.
std::uint32_t rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

TEST(BitmapDecode, EveryFormatOfTheGamesPicturesGivesTheSameColours) {
    // Top row: red, green; bottom row: blue, white (as 5-5-5, 31 is full).
    std::string r555;
    // Blue, white, then red, green. Two 16-bit pixels fill 4 bytes, so these rows need no padding.
    for (std::uint16_t v :
         {std::uint16_t{0x001f}, std::uint16_t{0x7fff}, std::uint16_t{0x7c00}, std::uint16_t{0x03e0}})
        put16(r555, v); // bottom row first
    std::string masks;
    put32(masks, 0x7c00);
    put32(masks, 0x03e0);
    put32(masks, 0x001f);
    // Each row is 6 bytes of blue-green-red pixels and 2 of padding, as BMP rows end on a multiple
    // of 4. The explicit length 8 keeps the string from stopping at its first zero byte.
    const std::string r24 = std::string("\xff\x00\x00\xff\xff\xff\x00\x00", 8) + // bottom: blue, white
                            std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8);  // top: red, green
    std::string palette;
    for (std::uint32_t c : {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 255)})
        put32(palette, c);
    // Palette indices, one byte a pixel: 2 and 3 are blue and white, 0 and 1 red and green, each
    // row padded with two zeros.
    const std::string r8 = std::string("\x02\x03\x00\x00\x00\x01\x00\x00", 8);

    // Compression 3 takes its channel layout from the masks, which here spell out the same 5-5-5
    // that compression 0 implies, so both 16-bit files share one set of rows.
    const std::vector<std::string> files = {bmp(16, 0, "", r555), bmp(16, 3, masks, r555),
                                            bmp(24, 0, "", r24), bmp(8, 0, palette, r8)};
    for (const std::string& file : files) {
        SCOPED_TRACE(&file - files.data());
        std::string error;
        const Pixels p = decodeBmp(file, &error);
        ASSERT_EQ(p.width, 2) << error;
        ASSERT_EQ(p.height, 2);
        // The top byte carries no colour and is masked off. Index 0 is the top left pixel,
        // although the file stores the bottom row first.
        EXPECT_EQ(p.bgrx[0] & 0xffffff, rgb(255, 0, 0));
        EXPECT_EQ(p.bgrx[1] & 0xffffff, rgb(0, 255, 0));
        EXPECT_EQ(p.bgrx[2] & 0xffffff, rgb(0, 0, 255));
        EXPECT_EQ(p.bgrx[3] & 0xffffff, rgb(255, 255, 255));
    }
    // Top-down rows come out the same way up.
    const std::string topDown = std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8) +
                                std::string("\xff\x00\x00\xff\xff\xff\x00\x00", 8);
    const Pixels p = decodeBmp(bmp(24, 0, "", topDown, true), nullptr);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.bgrx[0] & 0xffffff, rgb(255, 0, 0));
    EXPECT_EQ(p.bgrx[3] & 0xffffff, rgb(255, 255, 255));
}

TEST(BitmapDecode, BrokenFilesAreRefusedWithAReason) {
    // Two padded rows of 8 bytes make this a well-formed file, so the variants cut or altered from
    // it each fail for their own defect.
    const std::string good = bmp(24, 0, "", std::string(16, '\0'));
    const std::vector<std::string> broken = {
        "",
        "BM",
        "PK" + good.substr(2),
        good.substr(0, good.size() - 1),       // short pixels
        bmp(24, 1, "", std::string(16, '\0')), // RLE
        bmp(7, 0, "", std::string(16, '\0')),
    };
    for (const std::string& file : broken) {
        // A fresh string for each file, so that one file's reason cannot pass for the next one's.
        std::string error;
        EXPECT_TRUE(decodeBmp(file, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(BitmapDecode, JpegsComeAsTheCoreDecodesThemWithTheirColoursInPlace) {
    const std::string jpeg = vext::test::jpegOf(vext::test::quarters(64, 32));
    std::string error;
    const Pixels p = decodeJpeg(jpeg, &error);
    ASSERT_EQ(p.width, 64) << error;
    ASSERT_EQ(p.height, 32);
    const auto red = [](std::uint32_t c) { return static_cast<int>((c >> 16) & 0xff); };
    const auto blue = [](std::uint32_t c) { return static_cast<int>(c & 0xff); };
    // Row 8, column 8 lies well inside its quarter, away from the edges where JPEG blurs colours
    // together. The compression is lossy, hence limits instead of exact values.
    EXPECT_GT(red(p.bgrx[8 * 64 + 8]), 200); // top left: red
    EXPECT_LT(blue(p.bgrx[8 * 64 + 8]), 60);
    EXPECT_GT(blue(p.bgrx[24 * 64 + 8]), 200); // bottom left: blue
    EXPECT_LT(red(p.bgrx[24 * 64 + 8]), 60);

    // Half the data closed with the JPEG end marker FF D9: the file ends properly but its picture
    // is cut short, and it must still be refused.
    EXPECT_TRUE(decodeJpeg(jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9", &error).empty());
    EXPECT_NE(error.find("повреждена"), std::string::npos) << error;
}

} // namespace
