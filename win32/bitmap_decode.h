#pragma once
// Decoded pictures as the Win32 window keeps them: 32-bit top-down BGRX rows, drawn with GDI.
#include "view.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vext::win32 {

struct Pixels final : Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> bgrx; // width * height, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    // The header that StretchDIBits needs for these pixels.
    BITMAPINFO info() const;
};

// A whole BMP file (BITMAPFILEHEADER, BITMAPINFO, pixels): 1, 4, 8, 16 (5-5-5 or bit fields), 24 and
// 32 bits per pixel, bottom-up or top-down, as GDI converts them. Empty, with the reason in Russian
// in *error, when the file is not such a bitmap.
Pixels decodeBmp(std::string_view file, std::string* error);

// A JPEG file (baseline or progressive), decoded by the game core (vext::decodePicture).
Pixels decodeJpeg(std::string_view file, std::string* error);

} // namespace vext::win32
