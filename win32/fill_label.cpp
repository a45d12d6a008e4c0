/*
 * Draws a label with GDI and measures its text, so that a label sizing itself gets a rectangle
 * matching what is drawn.
 */
#include "fill_label.h"

namespace vext::win32 {

void paintFillLabel(HDC dc, const RECT& r, const form::Control& label, const std::wstring& text, HFONT font) {
    if (label.fill) {
        SetDCBrushColor(dc, RGB(label.fill->r, label.fill->g, label.fill->b));
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    if (text.empty()) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(label.textColour.r, label.textColour.g, label.textColour.b));
    HGDIOBJ old = SelectObject(dc, font);
    RECT place = r;
    // An ampersand is drawn as itself, and text wider than the label runs on past its edge.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, old);
}

SIZE fillLabelTextSize(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The caller owns the font and can delete it only once no DC holds it.
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

} // namespace vext::win32
