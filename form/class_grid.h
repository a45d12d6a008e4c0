#pragma once
// The class on the start screen: each child's picture with the name under it, in a grid that fills
// the window below the exit button, for 1 to 42 cells (a class of 40 and the girl and the boy of
// the home kept beside it) on any screen from 1024 × 600 to
// 3840 × 2160; and the child in play, shown from the choice on. Laid out once here, in window
// pixels, so that both front-ends draw and hit-test the same cells; the front-ends only measure text
// in their own font.
#include "form.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace vext::form {

// The most children a class holds, and the most cells of the grid: the girl and the boy of the home
// who have played in the folder are kept beside the class, after its children.
inline constexpr int kMostChildren = 40;
inline constexpr int kMostCells = kMostChildren + 2;

struct GridCell {
    Rect place;   // the whole cell: a click anywhere in it chooses the child
    Rect picture; // the square picture, centred across the cell
    Rect name; // the name's box: under the picture down to the cell's foot, as wide as the cell less a margin
};

struct ClassGrid {
    int columns = 0, rows = 0;
    int pictureSide = 0;         // pixels, the same for every child
    int namePx = 0;              // the names' character height; a name too wide for its box is set smaller
    std::vector<GridCell> cells; // child k (from 0) in cells[k], row by row from the top left
};

// A name as it is drawn: one line, or two when one line would have to be set much smaller; never cut.
struct NameLines {
    std::string_view first, second; // second is empty for a name on one line
    int px = 0;                     // character height of both lines
};

// The width in pixels of UTF-8 text at a character height, in the front-end's font for names (bold).
using MeasureText = std::function<int(std::string_view utf8, int px)>;

namespace detail {
// The name's line takes this share of the picture's side as its character height ...
inline constexpr double kNameShare = 0.24;
// ... and no less than this, so that a name stays readable in a class of 40 on a netbook.
inline constexpr int kLeastNamePx = 14;
// A line of text is this many times its character height tall.
inline constexpr double kLineHeight = 1.25;
// No picture is larger than this share of the area's height, so that a few children still look like
// the two medallions of the home rather than posters.
inline constexpr double kLargestPictureShare = 0.4;

constexpr int roundDown(double v) {
    return static_cast<int>(v);
}
} // namespace detail

// The grid for children children on a window of width × height pixels: the columns chosen so that
// the pictures come out largest, the whole grid centred in the area below the exit button.
inline ClassGrid classGrid(int children, int width, int height) {
    using namespace detail;
    ClassGrid grid;
    children = std::clamp(children, 0, kMostCells);
    if (children == 0 || width <= 0 || height <= 0) return grid;
    const Fit f = fit(width, height);
    const int margin = std::max(8, height / 75);
    const int top = f.toWindow(control(Ctl::ExitButton).place).bottom() + margin;
    const int areaW = width - 2 * margin, areaH = height - top - margin;
    if (areaW <= 0 || areaH <= 0) return grid;

    // The picture's side in a cell, with the name's line under it and a gap around both.
    auto sideIn = [&](int cellW, int cellH) {
        const int gapX = std::max(4, cellW / 14), gapY = std::max(4, cellH / 16);
        const double byHeight = (cellH - gapY) / (1 + kNameShare * kLineHeight);
        int side = roundDown(std::min<double>(cellW - gapX, byHeight));
        if (side * kNameShare < kLeastNamePx) // the name keeps its least size; the picture gives way
            side = std::min(cellW - gapX, cellH - gapY - roundDown(kLeastNamePx * kLineHeight + 0.999));
        return std::min(side, roundDown(areaH * kLargestPictureShare));
    };
    int bestSide = -1;
    for (int columns = 1; columns <= children; ++columns) {
        const int rows = (children + columns - 1) / columns;
        const int side = sideIn(areaW / columns, areaH / rows);
        if (side > bestSide) { // on a tie the fewer columns: the rows are fuller
            bestSide = side;
            grid.columns = columns;
            grid.rows = rows;
        }
    }
    grid.pictureSide = std::max(1, bestSide);
    // No larger than the score's type (64 design pixels), the largest of the game's own.
    grid.namePx =
        std::clamp(roundDown(grid.pictureSide * kNameShare), kLeastNamePx, std::max(kLeastNamePx, f.px(64)));
    const int nameH = roundDown(grid.namePx * kLineHeight + 0.999);

    // Cells no larger than their contents need, so that a small class gathers in the middle.
    const int cellW = std::min(areaW / grid.columns, grid.pictureSide * 3 / 2 + 2 * margin);
    const int cellH = std::min(areaH / grid.rows, grid.pictureSide + nameH + 2 * margin);
    const int left = margin + (areaW - cellW * grid.columns) / 2;
    const int upper = top + (areaH - cellH * grid.rows) / 2;
    const int nameMargin = std::max(3, cellW / 24); // names of neighbours never touch
    for (int k = 0; k < children; ++k) {
        const int row = k / grid.columns, column = k % grid.columns;
        // The last row, when short, is centred under the others.
        const int inRow = row == grid.rows - 1 ? children - row * grid.columns : grid.columns;
        const int x = left + column * cellW + (grid.columns - inRow) * cellW / 2;
        const int y = upper + row * cellH;
        GridCell cell;
        cell.place = {x, y, cellW, cellH};
        const int contentTop = y + (cellH - grid.pictureSide - nameH) / 2;
        cell.picture = {x + (cellW - grid.pictureSide) / 2, contentTop, grid.pictureSide, grid.pictureSide};
        // A name on two lines may take the room below the one line, down to the cell's foot.
        const int nameTop = contentTop + grid.pictureSide;
        cell.name = {x + nameMargin, nameTop, cellW - 2 * nameMargin,
                     std::max(nameH, y + cellH - std::max(2, margin / 2) - nameTop)};
        grid.cells.push_back(cell);
    }
    return grid;
}

namespace detail {
// The largest size from 1 to most at which every line fits across width; 1 when none does.
inline int largestFitting(std::initializer_list<std::string_view> lines, int most, int width,
                          const MeasureText& measure) {
    auto fits = [&](int px) {
        for (std::string_view line : lines)
            if (measure(line, px) > width) return false;
        return true;
    };
    int lo = 1, hi = std::max(1, most);
    if (fits(hi)) return hi;
    while (lo < hi) { // the answer lies in lo..hi - 1 and fits(lo) is taken as true
        const int mid = (lo + hi) / 2;
        if (mid == lo) break;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Where a name is broken in two: at the space nearest its middle, or else between the two middle
// characters. Byte offsets into name, on UTF-8 character boundaries.
inline std::pair<std::string_view, std::string_view> splitName(std::string_view name) {
    std::vector<std::size_t> starts; // each character's first byte
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t middle = starts.size() / 2;
    std::size_t best = std::string_view::npos;
    for (std::size_t c = 1; c + 1 < starts.size(); ++c)
        if (name[starts[c]] == ' ' &&
            (best == std::string_view::npos ||
             (c > middle ? c - middle : middle - c) < (best > middle ? best - middle : middle - best)))
            best = c;
    if (best != std::string_view::npos) return {name.substr(0, starts[best]), name.substr(starts[best] + 1)};
    const std::size_t at = starts.size() > 1 ? starts[middle] : name.size();
    return {name.substr(0, at), name.substr(at)};
}
} // namespace detail

// The height of a line of names at a character height.
inline int nameLineHeight(int px) {
    return static_cast<int>(px * detail::kLineHeight + 0.999);
}

// A name set as large as box allows, no larger than most: on one line at that size, or smaller until
// it fits; on two lines, as large as the box's height allows, when they come out larger and the name
// breaks at a space (or one line would be less than half of most).
inline NameLines fitNameIn(std::string_view name, const Rect& box, int most, const MeasureText& measure) {
    int oneMost = most;
    while (oneMost > 1 && nameLineHeight(oneMost) > box.h) --oneMost;
    NameLines one{name, {}, detail::largestFitting({name}, oneMost, box.w, measure)};
    const auto [first, second] = detail::splitName(name);
    if (second.empty() || (name.find(' ') == std::string_view::npos && one.px * 2 >= most)) return one;
    int twoMost = most;
    while (twoMost > 1 && 2 * nameLineHeight(twoMost) > box.h) --twoMost;
    const NameLines two{first, second, detail::largestFitting({first, second}, twoMost, box.w, measure)};
    return two.px > one.px ? two : one;
}

// The name alone set as large as its cell's name box allows, no larger than the grid's size.
inline NameLines fitName(std::string_view name, const ClassGrid& grid, const GridCell& cell,
                         const MeasureText& measure) {
    return fitNameIn(name, cell.name, grid.namePx, measure);
}

// The one size all the names of a class are set in, so that they read as one row of labels: the
// smallest of the sizes each name alone would take (fitName). Every cell's name box is as wide.
template <class Names>
int classNamePx(const Names& names, const ClassGrid& grid, const MeasureText& measure) {
    if (grid.cells.empty()) return grid.namePx;
    int px = grid.namePx;
    for (const auto& name : names) px = std::min(px, fitName(name, grid, grid.cells.front(), measure).px);
    return px;
}

// The name at the class's size (classNamePx): on one line when it fits across, else on two.
inline NameLines nameAt(std::string_view name, const GridCell& cell, int px, const MeasureText& measure) {
    if (measure(name, px) <= cell.name.w) return {name, {}, px};
    const auto [first, second] = detail::splitName(name);
    return {first, second, px};
}

// Where line 0 or 1 of a name is drawn: one under the other from the top of the name's box, each as
// wide as the box (the text centred across it).
inline Rect nameLine(const GridCell& cell, const NameLines& lines, int line) {
    const int h = nameLineHeight(lines.px);
    return {cell.name.x, cell.name.y + line * h, cell.name.w, h};
}

// The child whose cell holds the point, or -1.
inline int childAt(const ClassGrid& grid, int x, int y) {
    for (std::size_t k = 0; k < grid.cells.size(); ++k) {
        const Rect& r = grid.cells[k].place;
        if (x >= r.x && x < r.right() && y >= r.y && y < r.bottom()) return static_cast<int>(k);
    }
    return -1;
}

// The child in play, from the choice until «Сменить игрока»: the picture with the name beside it,
// in the corner above the stickers' row, where nothing of the game comes at any time: under the
// board's pictures 7 and 8 and the frame drawn round them while their word is said (6 pixels), above
// the word boxes and the level bars, left of the board's picture 8. Design pixels; the name's type
// at most kChildInPlayFont, smaller or on two lines to fit, never cut.
inline constexpr Rect kChildInPlayPlace{8, 497, 240, 76};
inline constexpr Font kChildInPlayFont{28, true};
inline constexpr int kChildInPlayGap = 8; // between the picture and the name
// The names of the class in white on the game's green, on the start screen and in play.
inline constexpr Rgb kChildNameColour = colour::white;

struct ChildInPlay {
    Rect picture;   // the square the picture is fitted into, centred; empty for the name alone
    NameLines name; // its text views the name handed in
    Rect lines[2];  // where each line is written, left-aligned; the two centred down the room together
};

// The child in play laid out on a window of width × height pixels: the picture at the place's left
// as tall as the place, the name in the rest; a child without a picture has the whole place for
// the name.
inline ChildInPlay childInPlay(std::string_view name, bool withPicture, int width, int height,
                               const MeasureText& measure) {
    const Fit f = fit(width, height);
    const Rect place = f.toWindow(kChildInPlayPlace);
    ChildInPlay shown;
    Rect room = place;
    if (withPicture) {
        shown.picture = {place.x, place.y, place.h, place.h};
        const int gap = f.px(kChildInPlayGap);
        room = {place.x + place.h + gap, place.y, std::max(1, place.w - place.h - gap), place.h};
    }
    shown.name = fitNameIn(name, room, f.px(kChildInPlayFont.px), measure);
    const int lineH = nameLineHeight(shown.name.px);
    const int count = shown.name.second.empty() ? 1 : 2;
    const int top = room.y + (room.h - count * lineH) / 2;
    for (int k = 0; k < count; ++k) shown.lines[k] = {room.x, top + k * lineH, room.w, lineH};
    return shown;
}

} // namespace vext::form
