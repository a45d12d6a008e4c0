/*
 * Draws the class as a grid of pictures with names, and the child in play as one picture with a
 * name, both with GDI. The form functions decide every position and text size; they measure text
 * through a function from NameFonts, which also caches the fonts by pixel size. The grid is
 * computed when the children or the window size change, but the names' size waits for paint(),
 * where a device context is at hand.
 */
#include "class_grid_view.h"

#include "text.h"

#include <algorithm>

namespace vext::win32 {

namespace {
// Width and height become right and bottom edges: 10, 20, 30, 40 gives 10, 20, 40, 60.
RECT toRECT(const form::Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// Scaled to the square as a whole, its proportions kept, centred in it.
void drawFitted(HDC dc, const Pixels& picture, const form::Rect& square) {
    // The longer side fills the square: 200 by 100 in a square of 100 becomes 100 by 50, moved
    // down by 25. The picture must not be empty, or this divides by zero; both callers see to
    // that.
    const int side = square.w;
    const int w = picture.width >= picture.height ? side : side * picture.width / picture.height;
    const int h = picture.height >= picture.width ? side : side * picture.height / picture.width;
    const BITMAPINFO info = picture.info();
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set again after HALFTONE is chosen.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, square.x + (side - w) / 2, square.y + (side - h) / 2, w, h, 0, 0, picture.width,
                  picture.height, picture.bgrx.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// A line of a name in the names' colour, in the font selected, within r.
void drawLine(HDC dc, std::string_view line, RECT r, UINT across) {
    const std::wstring text = widen(line);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(form::kChildNameColour.r, form::kChildNameColour.g, form::kChildNameColour.b));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              across | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}
} // namespace

NameFonts::~NameFonts() {
    for (auto& [px, f] : fonts_) DeleteObject(f);
}

HFONT NameFonts::at(int px) {
    // A new size starts as a null entry, filled through the reference. The negative height asks
    // for character height; at least 1, since 0 would mean a default size.
    HFONT& f = fonts_[px];
    if (!f)
        f = CreateFontW(-std::max(1, px), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                        face_().c_str());
    return f;
}

form::MeasureText NameFonts::measure(HDC dc) {
    // Holds this and dc, so it may be used only while both live. The old font is put back, as a
    // font must not be deleted while selected.
    return [this, dc](std::string_view utf8, int px) {
        HGDIOBJ old = SelectObject(dc, at(px));
        const std::wstring text = widen(utf8);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        return static_cast<int>(size.cx);
    };
}

void ClassGridView::setChildren(std::vector<Child> children) {
    children_ = std::move(children);
    // The grid depends on the number of children, so it is laid out again at the last known size.
    layout(width_, height_);
}

void ClassGridView::layout(int width, int height) {
    width_ = width;
    height_ = height;
    grid_ = form::classGrid(static_cast<int>(children_.size()), width, height);
    namesPx_ = -1; // measured at the next paint, which has a device context
}

void ClassGridView::paint(HDC dc, const RECT& clip) {
    const form::MeasureText measure = fonts_.measure(dc);
    // Measures all the names, not just those inside clip, so a partial repaint uses the same size
    // as the rest.
    if (namesPx_ < 0) {
        std::vector<std::string_view> names;
        for (const Child& child : children_) names.push_back(child.name);
        namesPx_ = form::classNamePx(names, grid_, measure);
    }
    // Stops at the shorter of the two lists, cells or children.
    for (std::size_t k = 0; k < grid_.cells.size() && k < children_.size(); ++k) {
        const form::GridCell& cell = grid_.cells[k];
        RECT place = toRECT(cell.place), overlap{};
        if (!IntersectRect(&overlap, &place, &clip)) continue;
        if (const Pixels* picture = children_[k].picture.get(); picture && !picture->empty())
            drawFitted(dc, *picture, cell.picture);
        const form::NameLines lines = form::nameAt(children_[k].name, cell, namesPx_, measure);
        HGDIOBJ old = SelectObject(dc, fonts_.at(lines.px));
        drawLine(dc, lines.first, toRECT(form::nameLine(cell, lines, 0)), DT_CENTER);
        if (!lines.second.empty())
            drawLine(dc, lines.second, toRECT(form::nameLine(cell, lines, 1)), DT_CENTER);
        SelectObject(dc, old);
    }
}

void ChildInPlayView::set(std::string name, std::shared_ptr<const Pixels> picture) {
    name_ = std::move(name);
    // An empty picture is stored as null, so paint() need only test the pointer.
    picture_ = picture && !picture->empty() ? std::move(picture) : nullptr;
}

RECT ChildInPlayView::area(int width, int height) {
    return toRECT(form::fit(width, height).toWindow(form::kChildInPlayPlace));
}

void ChildInPlayView::paint(HDC dc, const RECT& clip, int width, int height) {
    RECT place = area(width, height), overlap{};
    if (!shown() || !IntersectRect(&overlap, &place, &clip)) return;
    // From here on the local shown hides the member function tested above.
    const form::ChildInPlay shown =
        form::childInPlay(name_, picture_ != nullptr, width, height, fonts_.measure(dc));
    if (picture_) drawFitted(dc, *picture_, shown.picture);
    HGDIOBJ old = SelectObject(dc, fonts_.at(shown.name.px));
    drawLine(dc, shown.name.first, toRECT(shown.lines[0]), DT_LEFT);
    if (!shown.name.second.empty()) drawLine(dc, shown.name.second, toRECT(shown.lines[1]), DT_LEFT);
    SelectObject(dc, old);
}

} // namespace vext::win32
