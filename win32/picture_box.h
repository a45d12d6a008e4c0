#pragma once
// A picture box: its bitmap at the top-left corner at natural size (times the window's scale),
// clipped to the box, never stretched. A board slot holds a bitmap of its own, which the game draws
// a word's picture onto.
#include "bitmap_decode.h"
#include "form.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace vext::win32 {

// The built-in picture compiled into the exe (pictures.rc) by its file name under assets/; empty,
// with the reason, when it is missing or does not decode.
Pixels builtInPicture(std::string_view file, std::string* error);
// Whether that picture is there and its headers read, without decoding it.
bool builtInPictureHeadersRead(std::string_view file);
// A board slot's bitmap before the game draws on it: the placeholder photographs are always painted
// over by a word's 200 × 200 picture before a slot is shown, so the exe carries a blank instead.
Pixels blankSlotPicture();
// Copies image onto the box's bitmap from 0,0; the rest of the bitmap stays as it was.
void drawOnto(Pixels& box, const Pixels& image);
// Paints the box's bitmap into its place r on dc, at factor times its natural size.
void paintPictureBox(HDC dc, const RECT& r, const Pixels& picture, double factor);
// Writes word over the top of the box in its place r on dc as form::kWordCaption describes it, in
// the face given, sized to fit.
void paintWordOver(HDC dc, const RECT& r, const std::wstring& word, const std::wstring& face,
                   const form::Fit& fit);

} // namespace vext::win32
