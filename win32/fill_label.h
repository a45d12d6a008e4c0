#pragma once
// A label: its fill colour behind its text, the text at the top-left; painted by the window.
#include "form.h"

#include <windows.h>

#include <string>

namespace vext::win32 {

// Paints the label into its place r on dc, its text in font.
void paintFillLabel(HDC dc, const RECT& r, const form::Control& label, const std::wstring& text, HFONT font);
// The size the text needs in font: the label's size when it sizes itself.
SIZE fillLabelTextSize(HWND window, HFONT font, const std::wstring& text);

} // namespace vext::win32
