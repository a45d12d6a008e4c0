#pragma once
// Pictures made in the test: JPEG and PNG written by stb_image_write from pixels the test chose, an
// EXIF orientation put into a JPEG, and headers that claim an enormous size.
#include "game_picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vext::test {

// w × h pixels, RGBA, all of one colour.
Pixels solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
// w × h pixels in four quarters: red top left, green top right, blue bottom left, white bottom right.
Pixels quarters(int w, int h);
std::string pngOf(const Pixels& pixels);
std::string jpegOf(const Pixels& pixels, int quality = 95);
// The JPEG with an APP1 Exif segment holding Orientation (big- or little-endian TIFF) after its start.
std::string withOrientation(const std::string& jpeg, int orientation, bool bigEndian);
// Files whose headers say width × height and hold no pixels worth the name (a JPEG's scan header
// included, so that a decoder reads its header through).
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height);
std::string jpegHeaderOnly(std::uint16_t width, std::uint16_t height, bool progressive = false);

} // namespace vext::test
