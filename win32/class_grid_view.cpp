#include "class_grid_view.h"

#include "text.h"

#include <algorithm>

namespace vext::win32 {

namespace {
RECT toRECT(const form::Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}
} // namespace

ClassGridView::~ClassGridView() {
    for (auto& [px, f] : fonts_) DeleteObject(f);
}

HFONT ClassGridView::font(int px) {
    HFONT& f = fonts_[px];
    if (!f)
        f = CreateFontW(-std::max(1, px), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                        face_().c_str());
    return f;
}

void ClassGridView::setChildren(std::vector<Child> children) {
    children_ = std::move(children);
    layout(width_, height_);
}

void ClassGridView::layout(int width, int height) {
    width_ = width;
    height_ = height;
    grid_ = form::classGrid(static_cast<int>(children_.size()), width, height);
    namesPx_ = -1; // measured at the next paint, which has a device context
}

void ClassGridView::paint(HDC dc, const RECT& clip) {
    const form::MeasureText measure = [&](std::string_view utf8, int px) {
        HGDIOBJ old = SelectObject(dc, font(px));
        const std::wstring text = widen(utf8);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        return static_cast<int>(size.cx);
    };
    if (namesPx_ < 0) {
        std::vector<std::string_view> names;
        for (const Child& child : children_) names.push_back(child.name);
        namesPx_ = form::classNamePx(names, grid_, measure);
    }
    for (std::size_t k = 0; k < grid_.cells.size() && k < children_.size(); ++k) {
        const form::GridCell& cell = grid_.cells[k];
        RECT place = toRECT(cell.place), overlap{};
        if (!IntersectRect(&overlap, &place, &clip)) continue;
        if (const Pixels* picture = children_[k].picture.get(); picture && !picture->empty()) {
            // Scaled to the grid's size as a whole, its proportions kept, centred in the square.
            const int side = grid_.pictureSide;
            const int w = picture->width >= picture->height ? side : side * picture->width / picture->height;
            const int h = picture->height >= picture->width ? side : side * picture->height / picture->width;
            const BITMAPINFO info = picture->info();
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchDIBits(dc, cell.picture.x + (side - w) / 2, cell.picture.y + (side - h) / 2, w, h, 0, 0,
                          picture->width, picture->height, picture->bgrx.data(), &info, DIB_RGB_COLORS,
                          SRCCOPY);
        }
        const form::NameLines lines = form::nameAt(children_[k].name, cell, namesPx_, measure);
        HGDIOBJ old = SelectObject(dc, font(lines.px));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        auto draw = [&](std::string_view line, RECT r) {
            const std::wstring text = widen(line);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        };
        draw(lines.first, toRECT(form::nameLine(cell, lines, 0)));
        if (!lines.second.empty()) draw(lines.second, toRECT(form::nameLine(cell, lines, 1)));
        SelectObject(dc, old);
    }
}

} // namespace vext::win32
