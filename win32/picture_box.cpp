/*
 * Finds pictures among the program's resources, has them decoded, and draws pictures and captions
 * with GDI. A picture is a Pixels: rows of width 32-bit values, one row after another, which
 * drawOnto() copies and paintPictureBox() hands to StretchDIBits. A resource that cannot be found
 * becomes an empty view of bytes, which each caller passes on or tests.
 */
#include "picture_box.h"

#include "controls.h"
#include "game_picture.h"
#include "text.h"
#include "word_fit.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace vext::win32 {

namespace {

constexpr int kSlotSize = 200;

// Red goes in the third byte and blue in the lowest, as a 32-bit DIB has them: r 1, g 2, b 3 gives
// 0x00010203.
std::uint32_t bgrx(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// A built-in picture's bytes, by its file name under assets/ (as RCDATA named with '.' as '_').
std::string_view resourceBytes(std::string_view file) {
    std::wstring name = widen(file);
    for (wchar_t& ch : name) ch = ch == L'.' ? L'_' : static_cast<wchar_t>(towupper(ch));
    HRSRC found = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // The view points into the program's own mapped image, which lasts as long as the program, so
    // nothing is copied or freed.
    return data ? std::string_view(static_cast<const char*>(data), SizeofResource(nullptr, found))
                : std::string_view{};
}

} // namespace

Pixels builtInPicture(std::string_view file, std::string* error) {
    const std::string_view bytes = resourceBytes(file);
    // The exact ending .jpg picks the JPEG decoder and other names go to decodeBmp(). A missing
    // resource is not caught here: the decoder gets empty bytes.
    return file.ends_with(".jpg") ? decodeJpeg(bytes, error) : decodeBmp(bytes, error);
}

bool builtInPictureHeadersRead(std::string_view file) {
    const std::string_view bytes = resourceBytes(file);
    if (bytes.empty()) return false;
    return pictureHeadersRead(file, bytes);
}

Pixels blankSlotPicture() {
    Pixels blank;
    blank.width = blank.height = kSlotSize;
    blank.bgrx.assign(kSlotSize * kSlotSize, bgrx(colour::white));
    return blank;
}

// Goes row by row because the two widths may differ. A 300 × 100 image on a 200 × 200 box gives
// the first 200 values of each of its 100 rows.
void drawOnto(Pixels& box, const Pixels& image) {
    const int w = std::min(image.width, box.width), h = std::min(image.height, box.height);
    for (int y = 0; y < h; ++y)
        std::copy_n(image.bgrx.begin() + static_cast<std::ptrdiff_t>(y) * image.width, w,
                    box.bgrx.begin() + static_cast<std::ptrdiff_t>(y) * box.width);
}

void paintPictureBox(HDC dc, const RECT& r, const Pixels& picture, double factor) {
    if (picture.empty()) return;
    // Paired with RestoreDC() below, which takes back the clipping, stretch mode and brush origin
    // set in between.
    SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    const BITMAPINFO info = picture.info();
    const bool unscaled = factor == 1.0;
    SetStretchBltMode(dc, unscaled ? COLORONCOLOR : HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // At factor 1.5 a picture 200 wide is drawn 300 wide, and the clip region cuts off what passes
    // the box.
    const int w = unscaled ? picture.width : static_cast<int>(std::lround(picture.width * factor));
    const int h = unscaled ? picture.height : static_cast<int>(std::lround(picture.height * factor));
    StretchDIBits(dc, r.left, r.top, w, h, 0, 0, picture.width, picture.height, picture.bgrx.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
    RestoreDC(dc, -1);
}

void paintWordOver(HDC dc, const RECT& r, const std::wstring& word, const std::wstring& face,
                   const form::Fit& fit) {
    const form::WordCaption& look = form::kWordCaption;
    const form::Rect band = form::wordCaptionBand({r.left, r.top, r.right - r.left, r.bottom - r.top}, fit);
    auto make = [&](int px) {
        return CreateFontW(-px, 0, 0, 0, look.font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH, face.c_str());
    };
    // Each size tried gets a font of its own, put out of the device context before it is deleted,
    // as GDI requires.
    const int px = form::wordCaptionTextPx(band.w, fit, [&](int size) {
        HFONT f = make(size);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE extent{};
        GetTextExtentPoint32W(dc, word.c_str(), static_cast<int>(word.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(f);
        return static_cast<int>(extent.cx);
    });
    RECT onBand{band.x, band.y, band.right(), band.bottom()};
    HBRUSH fill = CreateSolidBrush(RGB(look.fill.r, look.fill.g, look.fill.b));
    FillRect(dc, &onBand, fill);
    DeleteObject(fill);
    const int padding = fit.px(look.padding);
    // Only the text is inset; the fill above has already covered the whole band.
    InflateRect(&onBand, -padding, 0);
    HFONT font = make(px);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(look.text.r, look.text.g, look.text.b));
    DrawTextW(dc, word.c_str(), static_cast<int>(word.size()), &onBand,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace vext::win32
