#include "word_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vext::form {
namespace {

// A font whose every character is 6/10 of its height wide; counts what it is asked.
struct FakeFont {
    int asked = 0;
    explicit FakeFont(std::string_view utf8) {
        for (const char b : utf8) chars += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    }
    int chars = 0;
    TextWidth width() {
        return [this](int px) {
            ++asked;
            return chars * px * 6 / 10;
        };
    }
};

TEST(WordBoxFit, theLargestSizeUpToTheBoxsOwnAtWhichTheTextFitsInsideThePadding) {
    struct Case {
        const char* what;
        Ctl box;
        std::string text;
        int windowWidth, windowHeight;
        int px;
    };
    // WordBox1 is 753 design pixels wide, 96 px bold; WordBox5 1345 wide, 37 px. The room is the width less
    // 5 design pixels each side: 743 at the design size, 557 on a 1024 × 600 screen (factor 0.75).
    const std::vector<Case> cases = {
        {"fits at the box's own size", Ctl::WordBox1, "кот", 1366, 768, 96},
        {"no text keeps the box's size", Ctl::WordBox1, "", 1366, 768, 96},
        {"12 characters at 96 px are 691 wide: fit", Ctl::WordBox1, std::string(12, 'a'), 1366, 768, 96},
        // 13 characters: 13 × px × 0.6 ≤ 743 holds up to px = 95.
        {"just too long is set a size smaller", Ctl::WordBox1, std::string(13, 'a'), 1366, 768, 95},
        {"long words much smaller", Ctl::WordBox1, "волшебник-звездочёт", 1366, 768, 65},
        // Scaled: the box's own 72 px; the room 564 less 2 × 4 (5 scaled, rounded) = 556.
        {"on a small screen, scaled with the window", Ctl::WordBox1, "волшебник-звездочёт", 1024, 600, 48},
        {"five words on the widest box", Ctl::WordBox5,
         "велосипед, мороженое, черепаха, холодильник, крокодил", 1366, 768, 37},
        {"never below one pixel", Ctl::WordBox1, std::string(2000, 'a'), 1366, 768, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fit fit = form::fit(c.windowWidth, c.windowHeight);
        const int boxWidth = fit.toWindow(control(c.box).place).w;
        FakeFont font(c.text);
        const int px = wordBoxTextPx(c.box, boxWidth, fit, font.width());
        // A search, not a walk down every size: the first check, then at most log2(96) more.
        EXPECT_LE(font.asked, 8);
        EXPECT_EQ(px, c.px);
        EXPECT_LE(px, fit.textPx(control(c.box)));
        if (px > 1) {
            EXPECT_LE(font.width()(px), wordBoxRoom(boxWidth, fit));
            if (px < fit.textPx(control(c.box))) {
                EXPECT_GT(font.width()(px + 1), wordBoxRoom(boxWidth, fit));
            }
        }
    }
}

TEST(WordCaptionFit, theWordOverAPictureInTheCaptionsTypeOrTheLargestThatFitsTheBand) {
    struct Case {
        const char* what;
        std::string word;
        int windowWidth, windowHeight;
        Rect band; // from the slot's corner, window pixels
        int px;
    };
    // The band is the picture's 200 design pixels wide, less 6 each side: 188 at the design size.
    const std::vector<Case> cases = {
        {"a short word in the caption's own type", "кот", 1366, 768, {0, 0, 200, 58}, 44},
        // 20 characters: 20 × px × 0.6 ≤ 188 holds up to px = 15.
        {"the longest word set smaller, on one line", "велосипедист-чемпион", 1366, 768, {0, 0, 200, 58}, 15},
        // Scaled by 1024 / 1366: the band 150 × 43, the type 33.
        {"on a small screen, scaled with the window", "кот", 1024, 600, {0, 0, 150, 43}, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fit fit = form::fit(c.windowWidth, c.windowHeight);
        const Rect slot = fit.toWindow(control(Ctl::Slot4).place);
        const Rect band = wordCaptionBand(slot, fit);
        EXPECT_EQ(band.x - slot.x, c.band.x);
        EXPECT_EQ(band.y - slot.y, c.band.y);
        EXPECT_EQ(band.w, c.band.w);
        EXPECT_EQ(band.h, c.band.h);
        FakeFont font(c.word);
        EXPECT_EQ(wordCaptionTextPx(band.w, fit, font.width()), c.px);
    }
}

// The words window marks a word that the game would set smaller in the one-word box: measured in
// that box's type (96 px bold), against its width less the padding, at the design size.
TEST(WiderThanWordBox, measuresInTheOneWordBoxsTypeAgainstItsRoomAtTheDesignSize) {
    const int room = control(Ctl::WordBox1).place.w - 2 * kWordBoxPadding;
    std::vector<std::pair<int, bool>> asked; // each font asked for: its height and boldness
    const auto tooWide = widerThanWordBox([&asked](std::string_view utf8, const Font& font) {
        asked.emplace_back(font.px, font.bold);
        return static_cast<int>(utf8.size()); // a design pixel a byte
    });
    EXPECT_FALSE(tooWide(std::string(static_cast<std::size_t>(room), 'a')));
    EXPECT_TRUE(tooWide(std::string(static_cast<std::size_t>(room) + 1, 'a')));
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>(2, {96, true})));
}

} // namespace
} // namespace vext::form
