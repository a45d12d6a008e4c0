// Game pictures made from what phones, cameras, scanners and drawing programs give: upright, fitted,
// on the bundled pictures' background, written as the game's 5-5-5 bitmaps; and files that are no
// such picture refused with a reason.
#include "game_picture.h"

#include "bitmap_check.h"
#include "picture_fixtures.h"
#include "picture_maker.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using namespace vext;
using namespace vext::test;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr Rgb kBackground{kPictureBackground[0], kPictureBackground[1], kPictureBackground[2]};

Rgb at(const Pixels& p, int x, int y) {
    const std::uint8_t* q = p.rgba.data() + (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {q[0], q[1], q[2]};
}

// Close enough after JPEG's losses.
::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 48) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " want "
                                         << want.r << "," << want.g << "," << want.b;
}

TEST(GamePicture, TurnsAPhotoUprightByItsExifOrientation) {
    // Stored 80 × 40: red, green over blue, white. Upright, each orientation puts its own quarter
    // at each corner; 5 to 8 stand the picture on its side (40 × 80, fitted to 100 × 200).
    struct Case {
        int orientation;
        std::array<Rgb, 4> corners; // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {1, {kRed, kGreen, kBlue, kWhite}}, {2, {kGreen, kRed, kWhite, kBlue}},
        {3, {kWhite, kBlue, kGreen, kRed}}, {4, {kBlue, kWhite, kRed, kGreen}},
        {5, {kRed, kBlue, kGreen, kWhite}}, {6, {kBlue, kRed, kWhite, kGreen}},
        {7, {kWhite, kGreen, kBlue, kRed}}, {8, {kGreen, kWhite, kRed, kBlue}},
    };
    const std::string jpeg = jpegOf(quarters(80, 40));
    for (const Case& c : cases)
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (bigEndian ? " MM" : " II"));
            const std::string photo = withOrientation(jpeg, c.orientation, bigEndian);
            EXPECT_EQ(exifOrientation(photo), c.orientation);
            const MadePicture made = makeGamePicture(photo);
            ASSERT_EQ(made.error, "");
            const Pixels& p = made.preview;
            ASSERT_EQ(p.width, 200);
            ASSERT_EQ(p.height, 200);
            const bool standing = c.orientation >= 5;
            const int left = standing ? 50 : 0, top = standing ? 0 : 50;
            const int w = standing ? 100 : 200, h = standing ? 200 : 100;
            EXPECT_TRUE(near(at(p, left + w / 4, top + h / 4), c.corners[0]));
            EXPECT_TRUE(near(at(p, left + 3 * w / 4, top + h / 4), c.corners[1]));
            EXPECT_TRUE(near(at(p, left + w / 4, top + 3 * h / 4), c.corners[2]));
            EXPECT_TRUE(near(at(p, left + 3 * w / 4, top + 3 * h / 4), c.corners[3]));
            // The margins are the background.
            EXPECT_TRUE(near(at(p, standing ? 10 : 100, standing ? 100 : 10), kBackground, 0));
            EXPECT_TRUE(near(at(p, standing ? 190 : 100, standing ? 100 : 190), kBackground, 0));
        }
}

TEST(GamePicture, ShrinksALargePhotoWhileDecodingItAndKeepsItsCornersInPlace) {
    // Decoded whole, at 1/2, 1/4 and 1/8 (the smallest still at least the fitted size), upright or
    // on its side; an odd size rounds up when shrunk. Fitted 2:1 across: 200 × 100, rows 50..149;
    // standing: 100 × 200, columns 50..149.
    struct Case {
        int width, height, orientation;
    };
    const Case cases[] = {
        {80, 40, 1},   {480, 240, 1}, {480, 240, 6},  {960, 480, 3},
        {960, 480, 8}, {960, 480, 2}, {1601, 803, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " × " + std::to_string(c.height) + ", orientation " +
                     std::to_string(c.orientation));
        const MadePicture made =
            makeGamePicture(withOrientation(jpegOf(quarters(c.width, c.height), 90), c.orientation, false));
        ASSERT_EQ(made.error, "");
        const Pixels& p = made.preview;
        ASSERT_EQ(p.width, 200);
        ASSERT_EQ(p.height, 200);
        // Where the stored picture's red top-left quarter is once upright.
        const bool standing = c.orientation >= 5;
        const bool right =
            c.orientation == 2 || c.orientation == 3 || c.orientation == 6 || c.orientation == 7;
        const bool bottom =
            c.orientation == 3 || c.orientation == 4 || c.orientation == 7 || c.orientation == 8;
        const int left = standing ? 50 : 0, top = standing ? 0 : 50;
        const int w = standing ? 100 : 200, h = standing ? 200 : 100;
        EXPECT_TRUE(near(at(p, left + (right ? 3 : 1) * w / 4, top + (bottom ? 3 : 1) * h / 4), kRed));
        EXPECT_TRUE(near(at(p, left + (right ? 1 : 3) * w / 4, top + (bottom ? 1 : 3) * h / 4), kWhite));
        // The picture fills its fitted size exactly: its first and last lines are the photo's.
        const int edge = standing ? left : top, last = edge + 99;
        EXPECT_TRUE(near(at(p, standing ? edge - 1 : 100, standing ? 100 : edge - 1), kBackground, 0));
        EXPECT_FALSE(near(at(p, standing ? edge : 100, standing ? 100 : edge), kBackground, 8));
        EXPECT_FALSE(near(at(p, standing ? last : 100, standing ? 100 : last), kBackground, 8));
        EXPECT_TRUE(near(at(p, standing ? last + 1 : 100, standing ? 100 : last + 1), kBackground, 0));
    }
}

TEST(GamePicture, LaysTransparencyOnTheBackgroundAndFitsKeepingTheShape) {
    // 100 × 50: the left half opaque red, the right half clear; fitted it fills 200 × 100.
    Pixels drawing = solid(100, 50, 255, 0, 0);
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) drawing.rgba[(static_cast<std::size_t>(y) * 100 + x) * 4 + 3] = 0;
    const MadePicture made = makeGamePicture(pngOf(drawing));
    ASSERT_EQ(made.error, "");
    EXPECT_TRUE(near(at(made.preview, 50, 100), kRed, 0));
    EXPECT_TRUE(near(at(made.preview, 150, 100), kBackground, 0)); // clear: the background
    EXPECT_TRUE(near(at(made.preview, 50, 20), kBackground, 0));   // above the picture
    EXPECT_TRUE(near(at(made.preview, 50, 52), kRed, 0));          // its first rows
    EXPECT_TRUE(near(at(made.preview, 50, 147), kRed, 0));         // and its last

    // The file is the game's bitmap: 200 × 200, 16 bits 5-5-5, bottom-up, sound to the game.
    const std::string& bmp = made.bmp;
    ASSERT_EQ(bmp.size(), 54u + 200 * 200 * 2);
    EXPECT_EQ(checkBitmap(bmp), "");
    const auto word = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bmp[i]) |
                                     (static_cast<unsigned char>(bmp[i + 1]) << 8));
    };
    EXPECT_EQ(word(28), 16u); // bits per pixel
    const auto pixel = [&](int x, int y) {
        return word(54 + (static_cast<std::size_t>(199 - y) * 200 + x) * 2);
    };
    EXPECT_EQ(pixel(150, 100), (31u << 10) | (31u << 5) | 30u); // the bundled pictures' background
    EXPECT_EQ(pixel(50, 100), 31u << 10);                       // red
}

TEST(GamePicture, ReadsWhatCamerasScannersAndDrawingProgramsWrite) {
    // Grey and CMYK made colour, 16 bits made 8, only a GIF's first frame.
    struct Case {
        const char* what;
        std::string_view file;
        Rgb colour;
    };
    const Case cases[] = {
        {"grey PNG", kGreyPng, {128, 128, 128}},
        {"16-bit PNG", kDeepPng, kRed},
        {"grey JPEG", kGreyJpeg, {128, 128, 128}},
        {"CMYK JPEG", kCmykJpeg, kRed},
        {"progressive JPEG", kProgressiveJpeg, kRed},
        {"GIF of two frames", kTwoFramesGif, kRed},
        {"24-bit BMP", kColourBmp, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MadePicture made = makeGamePicture(c.file);
        ASSERT_EQ(made.error, "");
        EXPECT_TRUE(near(at(made.preview, 100, 100), c.colour, 24)); // 30 × 20 fitted to 200 × 133
        EXPECT_TRUE(near(at(made.preview, 100, 20), kBackground, 0));
    }
}

TEST(GamePicture, RefusesFilesThatAreNoPictureItCanMake) {
    const std::string png = pngOf(quarters(64, 64));
    const std::string jpeg = jpegOf(quarters(64, 64));
    // A Huffman table claiming 16 × 255 codes: the decoder would write past its table.
    std::string badTable = jpeg;
    const std::size_t table = badTable.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    for (std::size_t i = 0; i < 16; ++i) badTable[table + 5 + i] = '\xFF';
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    // Broken as a file cut short and mended would be: its end mark follows, its pixels do not.
    const std::string halfMended = jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9";
    std::string noComponents = jpeg;
    const std::size_t frame = noComponents.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    noComponents[frame + 9] = '\0';
    // The advice given with every picture too large.
    const std::string tooLarge = "Уменьшите её на телефоне или на компьютере";
    const Case cases[] = {
        {"text", "кот\r\nсобака\r\n", "это не картинка"},
        {"empty", "", "это не картинка"},
        {"PNG cut in half", png.substr(0, png.size() / 2), "повреждена"},
        {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), "повреждена"},
        {"JPEG cut before its end mark", jpeg.substr(0, jpeg.size() - 2), "повреждена"},
        {"JPEG cut in half, its end mark put back", halfMended, "повреждена"},
        {"JPEG of no colour components", noComponents, "повреждена"},
        {"JPEG with an oversized Huffman table", badTable, "повреждена"},
        {"the same after fill bytes before its start", "\xFF\xFF\xFF" + badTable, "повреждена"},
        {"PNG of 30000 × 30000", pngHeaderOnly(30000, 30000), "слишком велика (30000 × 30000"},
        {"its advice", pngHeaderOnly(30000, 30000), tooLarge.c_str()},
        {"JPEG of 30000 × 30000", jpegHeaderOnly(30000, 30000), "слишком велика (30000 × 30000"},
        {"its advice", jpegHeaderOnly(30000, 30000), tooLarge.c_str()},
        {"JPEG past 200 million points", jpegHeaderOnly(16384, 12289),
         "фотография JPEG годится до 200 миллионов точек"},
        {"progressive JPEG of 14000 × 12000", jpegHeaderOnly(14000, 12000, true), "постепенной прорисовкой"},
        {"PNG of 8000 × 6000", pngHeaderOnly(8000, 6000), "PNG, BMP или GIF годится до 40 миллионов"},
        {"PNG of 16000 × 16000 (too many points)", pngHeaderOnly(16000, 16000), "слишком велика"},
        {"PNG of 100000 × 1", pngHeaderOnly(100000, 1), "слишком велика"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MadePicture made = makeGamePicture(c.file);
        EXPECT_NE(made.error.find(c.reason), std::string::npos) << made.error;
        EXPECT_TRUE(made.bmp.empty());
        EXPECT_EQ(decodePicture(c.file).width, 0);
    }
}

TEST(GamePicture, DecodesTheGamesOwnBitmapsForThumbnails) {
    const Pixels drawn = quarters(200, 200);
    const Pixels back = decodePicture(encodeBmp555(drawn));
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 200);
    EXPECT_TRUE(near(at(back, 10, 10), kRed, 8));
    EXPECT_TRUE(near(at(back, 190, 10), kGreen, 8));
    EXPECT_TRUE(near(at(back, 10, 190), kBlue, 8));
}

// A built-in picture is judged at the start by its headers alone: a bitmap by the game's own check,
// any other by its header up to its size.
TEST(GamePicture, JudgesAPictureByItsHeadersAlone) {
    const std::string jpeg = jpegOf(quarters(64, 64));
    const std::string bmp = encodeBmp555(quarters(64, 64));
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"a JPEG", "ImgContin.jpg", jpeg, true},
        {"a JPEG cut inside its header", "ImgContin.jpg", jpeg.substr(0, 40), false},
        {"nothing", "ImgContin.jpg", "", false},
        {"a game bitmap", "imgS1.bmp", bmp, true},
        {"a bitmap cut short", "imgS1.bmp", bmp.substr(0, bmp.size() - 10), false},
        {"a JPEG named as a bitmap", "imgS1.bmp", jpeg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictureHeadersRead(c.name, c.bytes), c.read);
    }
}

} // namespace
