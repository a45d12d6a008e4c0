#pragma once
// A game picture made from a photo or a drawing: decoded (PNG, JPEG, BMP, GIF's first frame), turned
// upright by a JPEG's EXIF orientation, fitted into 200 × 200 keeping its shape, centred on the light
// background of the bundled pictures, and written as the game's bitmaps are: BMP, 16 bits 5-5-5.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

inline constexpr int kPictureSide = 200;
// The background of the bundled subject pictures (warm white; 31, 31, 30 in 5-5-5).
inline constexpr std::uint8_t kPictureBackground[3] = {0xFF, 0xFB, 0xF0};
// A picture decoded whole (any but a JPEG made into a game picture, which is shrunk while it is
// decoded and may have up to 200 million points) larger than this, either side or in all, is
// refused from its header, before decoding.
inline constexpr int kPictureMaxSide = 16384;
inline constexpr std::int64_t kPictureMaxPixels = 40'000'000;
// A picture file longer than this is not read.
inline constexpr std::size_t kPictureFileLimit = 64u << 20;

// Pixels, row by row from the top, 4 bytes each: red, green, blue, alpha.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct MadePicture {
    std::string error; // empty when made; otherwise why not, in Russian (without the file's name)
    Pixels preview;    // the game picture as it will look, 200 × 200
    std::string bmp;   // its file: BMP, 16 bits 5-5-5, bottom-up rows
};

// The game picture from the bytes of a picture file.
MadePicture makeGamePicture(std::string_view fileBytes);

// The EXIF Orientation (1..8) of a JPEG file, 1 when it has none.
int exifOrientation(std::string_view jpegBytes);

// Pixels as a BMP file, 16 bits per pixel 5-5-5, the classic 40-byte info header, no compression,
// bottom-up rows. Alpha is ignored.
std::string encodeBmp555(const Pixels& pixels);

// The pixels of a picture file (any the decoder reads, the game's bitmaps included), for a window's
// thumbnail; empty (0 × 0) with error set when it cannot be read.
Pixels decodePicture(std::string_view fileBytes, std::string* error = nullptr);

// Whether a picture file's headers read, a bitmap's (.bmp) as the game checks them and any other's
// up to its size, without decoding its pixels: a built-in picture judged at the start.
bool pictureHeadersRead(std::string_view fileName, std::string_view bytes);

} // namespace vext
