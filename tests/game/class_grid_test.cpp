// The class on the start screen: every child's cell on the screen and clear of the others, the
// picture and the name inside it, the name whole (never cut) and large enough to read, for any class
// of up to 40 (and the girl and the boy kept beside it) on any screen from a netbook's to a 4K television's.
#include "class_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vext;
using namespace vext::form;

namespace {

int characters(std::string_view utf8) {
    int n = 0;
    for (const char b : utf8) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    return n;
}

// Text as wide as the widest letters of the game's font (0.7 of the height each), rounded up.
int measure(std::string_view utf8, int px) {
    return (characters(utf8) * px * kWidestCharTenths + 9) / 10;
}

bool inside(const Rect& in, const Rect& r) {
    return r.x >= in.x && r.y >= in.y && r.right() <= in.right() && r.bottom() <= in.bottom();
}
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

} // namespace

TEST(ClassGrid, EveryChildHasACellOnTheScreenWithItsPictureAndAWholeReadableName) {
    struct Case {
        int w, h, children;
        int leastSide;   // the pictures are at least this large
        int leastNamePx; // a name of ten letters is set at least this large
    };
    const Case cases[] = {
        {1024, 600, 1, 200, 40},
        {1024, 600, 3, 200, 40},
        {1024, 600, 12, 140, 20},
        {1024, 600, 25, 95, 14},
        {1024, 600, 40, 85, 13},
        {1366, 768, 3, 260, 55},
        {1366, 768, 25, 125, 19},
        {1366, 768, 40, 112, 17},
        {1280, 1024, 40, 105, 19},
        {1920, 1080, 25, 175, 26},
        {3840, 2160, 40, 320, 48},
        {3840, 2160, 2, 750, 160},
        // A full class with the girl and the boy kept beside it.
        {1024, 600, 42, 80, 12},
        {1366, 768, 42, 105, 16},
    };
    const std::string tenLetters = "Александра";
    const std::string twentyWide = "ЩЩЩЩЩЩЩЩЩЩ ЩЩЩЩЩЩЩЩЩ"; // the longest name, in the widest letters
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ", " + std::to_string(c.children));
        const ClassGrid grid = classGrid(c.children, c.w, c.h);
        ASSERT_EQ(grid.cells.size(), static_cast<std::size_t>(c.children));
        EXPECT_GE(grid.pictureSide, c.leastSide);
        EXPECT_GE(grid.columns * grid.rows, c.children);
        EXPECT_LT((grid.rows - 1) * grid.columns, c.children); // no empty row
        const Rect screen{0, 0, c.w, c.h};
        const Rect exitButton = fit(c.w, c.h).toWindow(control(Ctl::ExitButton).place);
        for (std::size_t k = 0; k < grid.cells.size(); ++k) {
            SCOPED_TRACE("child " + std::to_string(k));
            const GridCell& cell = grid.cells[k];
            EXPECT_TRUE(inside(screen, cell.place));
            EXPECT_FALSE(overlap(cell.place, exitButton));
            EXPECT_TRUE(inside(cell.place, cell.picture));
            EXPECT_TRUE(inside(cell.place, cell.name));
            EXPECT_EQ(cell.picture.w, grid.pictureSide);
            EXPECT_EQ(cell.picture.h, grid.pictureSide);
            EXPECT_GE(cell.name.y, cell.picture.bottom()); // under the picture
            EXPECT_GE(cell.name.h * 4, grid.namePx * 5);   // a line of the grid's type fits its height
            for (std::size_t other = 0; other < k; ++other)
                EXPECT_FALSE(overlap(cell.place, grid.cells[other].place));
            // A click in the middle of the picture is this child's.
            EXPECT_EQ(childAt(grid, cell.picture.x + cell.picture.w / 2, cell.picture.y + cell.picture.h / 2),
                      static_cast<int>(k));

            const NameLines ten = fitName(tenLetters, grid, cell, measure);
            EXPECT_TRUE(ten.second.empty());
            EXPECT_GE(ten.px, c.leastNamePx);
            EXPECT_LE(measure(ten.first, ten.px), cell.name.w);

            // The longest name in the widest letters: whole, each line across the box, none too small.
            const NameLines longest = fitName(twentyWide, grid, cell, measure);
            EXPECT_EQ(std::string(longest.first) + (longest.second.empty() ? "" : " ") +
                          std::string(longest.second),
                      twentyWide);
            EXPECT_LE(measure(longest.first, longest.px), cell.name.w);
            EXPECT_LE(measure(longest.second, longest.px), cell.name.w);
            EXPECT_GE(longest.px, 8);
            EXPECT_LE(longest.px, grid.namePx);
            const Rect lastLine = nameLine(cell, longest, longest.second.empty() ? 0 : 1);
            EXPECT_TRUE(inside(cell.name, lastLine)); // the lines stay in the name's box
        }
    }
    EXPECT_EQ(childAt(classGrid(3, 1024, 600), 2, 2), -1); // the corner is no one's
    EXPECT_TRUE(classGrid(0, 1024, 600).cells.empty());
    EXPECT_EQ(classGrid(43, 1024, 600).cells.size(), 42u); // never more than a class and the two at home
}

TEST(ClassGrid, AllNamesOfAClassAreSetInOneSizeEachWholeInItsBox) {
    const std::vector<std::string> names = {
        "Аня", "Александра", "Анна-Мария Петрова", "Ефросиния Пантелеева", "Лёва", "Константинопольская"};
    for (const auto& [w, h] : {std::pair{1024, 600}, std::pair{1366, 768}, std::pair{3840, 2160}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const ClassGrid grid = classGrid(40, w, h);
        const int px = classNamePx(names, grid, measure);
        EXPECT_GE(px, 8);
        int largest = 0; // the class's size is the least of the names' own: no smaller than needed
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const NameLines own = fitName(name, grid, grid.cells.front(), measure);
            EXPECT_GE(own.px, px);
            largest = std::max(largest, own.px);
            const NameLines lines = nameAt(name, grid.cells.back(), px, measure);
            EXPECT_EQ(lines.px, px);
            EXPECT_LE(measure(lines.first, px), grid.cells.back().name.w);
            EXPECT_LE(measure(lines.second, px), grid.cells.back().name.w);
            EXPECT_TRUE(inside(grid.cells.back().name,
                               nameLine(grid.cells.back(), lines, lines.second.empty() ? 0 : 1)));
        }
        EXPECT_GT(largest, px);
    }
}

TEST(ClassGrid, ALongNameIsBrokenAtTheSpaceNearestItsMiddleOrElseBetweenItsMiddleLetters) {
    const ClassGrid grid = classGrid(40, 1024, 600);
    const GridCell& cell = grid.cells.front();
    struct Case {
        std::string name, first, second;
    };
    const Case cases[] = {
        {"Маша", "Маша", ""}, // fits on one line at the grid's size
        {"Ярослава Константинова", "Ярослава", "Константинова"},
        {"Аня Б. Петровская-Ив", "Аня Б.", "Петровская-Ив"},
        {"Константинопольская", "Константи", "нопольская"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NameLines lines = fitName(c.name, grid, cell, measure);
        EXPECT_EQ(lines.first, c.first);
        EXPECT_EQ(lines.second, c.second);
    }
}

// The child in play: the picture and the whole name in its place on any screen, the name set smaller
// or broken in two to fit but never cut, and the place clear of everything the game shows in play.
TEST(ChildInPlay, ThePictureAndTheWholeNameStayInTheirPlaceOnEveryScreen) {
    struct Name {
        std::string text;
        int leastPxAt1024; // the name is set at least this large on the smallest screen
    };
    const Name names[] = {
        {"Аня", 21},
        {"Александра", 15},
        {"ЩЩЩЩЩЩЩЩЩЩ ЩЩЩЩЩЩЩЩЩ", 12}, // the longest name, in the widest letters
        {"ЩЩЩЩЩЩЩЩЩЩЩЩЩЩЩЩЩЩЩЩ", 12}, // and without a space
    };
    const std::pair<int, int> screens[] = {
        {1024, 600}, {1366, 768}, {1280, 1024}, {1920, 1080}, {3840, 2160}};
    for (const auto& [w, h] : screens)
        for (const Name& name : names)
            for (const bool withPicture : {true, false}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + name.text +
                             (withPicture ? "" : ", no picture"));
                const Fit f = fit(w, h);
                const Rect place = f.toWindow(kChildInPlayPlace);
                const ChildInPlay shown = childInPlay(name.text, withPicture, w, h, measure);
                if (withPicture) {
                    EXPECT_TRUE(inside(place, shown.picture));
                    EXPECT_EQ(shown.picture.w, shown.picture.h);
                    EXPECT_GE(shown.picture.h, place.h);
                } else {
                    EXPECT_EQ(shown.picture.w, 0);
                }
                // Whole: broken at its space, or between two letters when it has none.
                const std::string between =
                    shown.name.second.empty() || name.text.find(' ') == std::string::npos ? "" : " ";
                EXPECT_EQ(std::string(shown.name.first) + between + std::string(shown.name.second),
                          name.text);
                const int count = shown.name.second.empty() ? 1 : 2;
                for (int k = 0; k < count; ++k) {
                    const Rect& line = shown.lines[k];
                    EXPECT_TRUE(inside(place, line)) << "line " << k;
                    EXPECT_FALSE(overlap(line, shown.picture)) << "line " << k;
                    EXPECT_LE(measure(k == 0 ? shown.name.first : shown.name.second, shown.name.px), line.w);
                    EXPECT_GE(line.h * 4, shown.name.px * 5);
                }
                EXPECT_LE(shown.name.px, f.px(kChildInPlayFont.px));
                EXPECT_GE(shown.name.px, name.leastPxAt1024);
            }

    // Clear of every control but the congratulation card, which lies over the whole round for a
    // moment, and of the frame drawn round a board picture while its word is said (6 design pixels).
    for (const Control& c : kControls) {
        if (c.ctl == Ctl::CardPicture) continue;
        Rect r = c.place;
        if (isSlot(c.ctl)) r = {r.x - 6, r.y - 6, r.w + 12, r.h + 12};
        EXPECT_FALSE(overlap(kChildInPlayPlace, r)) << c.name;
    }
}
