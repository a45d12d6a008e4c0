// BMP files decoded by GDI itself, as it would draw them; JPEG files by the game core's picture
// decoder (libjpeg-turbo, linked in): the same decoder on every Windows, under Wine and in the
// Linux edition's words window.
#include "bitmap_decode.h"

#include "bitmap_check.h"
#include "game_picture.h"

#include <cstring>

namespace vext::win32 {

BITMAPINFO Pixels::info() const {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

namespace {

template <class T> T readAt(std::string_view bytes, std::size_t at) {
    T v{};
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

Pixels failed(std::string* error, std::string_view reason) {
    if (error) *error = reason;
    return {};
}

} // namespace

Pixels decodeBmp(std::string_view file, std::string* error) {
    constexpr std::size_t kFileHeader = sizeof(BITMAPFILEHEADER);
    if (file.size() < kFileHeader + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M')
        return failed(error, bitmap_reason::kNotBmp);
    const auto offBits = readAt<std::uint32_t>(file, 10);
    const auto headerSize = readAt<std::uint32_t>(file, kFileHeader);
    // The Windows 3 header and its later extensions (V4, V5); not the old OS/2 one.
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > file.size() - kFileHeader)
        return failed(error, bitmap_reason::kUnsupported);
    const auto header = readAt<BITMAPINFOHEADER>(file, kFileHeader);
    const int width = header.biWidth;
    const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    const int bits = header.biBitCount;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return failed(error, width <= 0 || height <= 0 ? bitmap_reason::kNotBmp : bitmap_reason::kTooLarge);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return failed(error, bitmap_reason::kUnsupported);
    const bool bitFields = header.biCompression == BI_BITFIELDS;
    if (header.biCompression != BI_RGB && !(bitFields && (bits == 16 || bits == 32)))
        return failed(error, bitmap_reason::kUnsupported);
    const std::size_t masks = bitFields && headerSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const std::size_t colours = bits <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << bits)) : 0;
    const std::size_t infoEnd = kFileHeader + headerSize + masks + 4 * colours;
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (colours > 256 || infoEnd > file.size() || offBits < infoEnd || offBits > file.size() ||
        stride * static_cast<std::size_t>(height) > file.size() - offBits)
        return failed(error, bitmap_reason::kDamaged);

    // GDI converts every format above into 32 bits, the way it would draw it.
    Pixels out;
    out.width = width;
    out.height = static_cast<int>(height);
    out.bgrx.assign(static_cast<std::size_t>(width) * out.height, 0);
    // The header as GDI reads it: a V4/V5 header is passed as is, which GDI accepts.
    std::string info(file.substr(kFileHeader, infoEnd - kFileHeader));
    const BITMAPINFO target = out.info();
    HDC screen = GetDC(nullptr);
    void* bitsOut = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &target, DIB_RGB_COLORS, &bitsOut, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    bool ok = false;
    if (dib && dc) {
        HGDIOBJ old = SelectObject(dc, dib);
        // StretchDIBits at 1:1 takes bottom-up and top-down rows alike.
        ok = StretchDIBits(dc, 0, 0, width, out.height, 0, 0, width, out.height, file.data() + offBits,
                           reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY) != 0;
        GdiFlush();
        if (ok) std::memcpy(out.bgrx.data(), bitsOut, out.bgrx.size() * 4);
        SelectObject(dc, old);
    }
    if (dc) DeleteDC(dc);
    if (dib) DeleteObject(dib);
    if (!ok) return failed(error, bitmap_reason::kSystemRefused);
    return out;
}

Pixels decodeJpeg(std::string_view file, std::string* error) {
    const vext::Pixels rgba = vext::decodePicture(file, error);
    Pixels out;
    out.width = rgba.width;
    out.height = rgba.height;
    out.bgrx.resize(static_cast<std::size_t>(out.width) * out.height);
    for (std::size_t i = 0; i < out.bgrx.size(); ++i) {
        const std::uint8_t* p = rgba.rgba.data() + 4 * i;
        out.bgrx[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return out;
}

} // namespace vext::win32
