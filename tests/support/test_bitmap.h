#pragma once
// Small BMP files for tests, written without any toolkit: 24 bits per pixel, one colour.
#include "controls.h"

#include <cstdint>
#include <string>

namespace vext::test {

inline std::string flatBitmap(int width, int height, Rgb colour) {
    const int row = (width * 3 + 3) / 4 * 4;
    const auto size = static_cast<std::uint32_t>(54 + row * height);
    std::string b(size, '\0');
    auto put = [&b](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y * row + x * 3);
            b[at] = static_cast<char>(colour.b);
            b[at + 1] = static_cast<char>(colour.g);
            b[at + 2] = static_cast<char>(colour.r);
        }
    return b;
}

// The colour of the bottom-left pixel of such a bitmap (the first one stored).
inline Rgb firstPixel(const std::string& bmp) {
    if (bmp.size() < 57) return {};
    return {static_cast<std::uint8_t>(bmp[56]), static_cast<std::uint8_t>(bmp[55]),
            static_cast<std::uint8_t>(bmp[54])};
}

} // namespace vext::test
