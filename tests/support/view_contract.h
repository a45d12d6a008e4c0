#pragma once
// What every front-end's window promises the game beyond drawing (game/view.h), as one table of
// behaviours. Each front-end's test supplies a small driver over its real window and runs every
// row: the Qt window offscreen, the Win32 window under Wine.
#include "class_grid.h"
#include "form.h"
#include "test_bitmap.h"
#include "view.h"
#include "word_box_cases.h"
#include "word_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vext::contract {

// A front-end's window as a test drives it, at its design size (1366 × 768), nothing shown but
// what the form shows at start.
class Driver {
  public:
    virtual ~Driver() = default;
    virtual View& view() = 0;
    // A player's click, press and release, at the design point, delivered as the platform does.
    virtual void click(int x, int y) = 0;
    // The controls that passed a click on to the game since the last call, in order.
    virtual std::vector<Ctl> takeClicks() = 0;
    // The exposure button as the player sees it: pressed or not.
    virtual bool looksPressed(Ctl button) = 0;
    // Calls open (which opens a modal box and returns once it is closed); once the box is up, runs
    // whileOpen and then closes the box.
    virtual void whileBoxOpen(const std::function<void()>& open, const std::function<void()>& whileOpen) = 0;
    // How many of the window's message boxes are open now.
    virtual int openBoxes() = 0;
    // A word box: the character height its text is set in, the text's width in that font, and the
    // box's width, in window pixels.
    virtual int textPx(Ctl box) = 0;
    virtual int textWidth(Ctl box) = 0;
    virtual int boxWidth(Ctl box) = 0;
    // How many pixels of the control's place on the screen are not the window's green.
    virtual int pixelsOtherThanBackground(Ctl c) = 0;
    // The window's pixels in r (window pixels, the window at its design size), row by row.
    virtual std::vector<Rgb> pixels(form::Rect r) = 0;
};

struct Behaviour {
    const char* what;
    void (*check)(Driver&);
};

inline void centreClick(Driver& d, Ctl c) {
    const form::Rect r = form::control(c).place;
    d.click(r.x + r.w / 2, r.y + r.h / 2);
}

inline const std::vector<Behaviour>& behaviours() {
    static const std::vector<Behaviour> table = {
        {"a second error box never opens on top of the first",
         [](Driver& d) {
             d.whileBoxOpen([&d] { d.view().showError("Первая ошибка."); },
                            [&d] {
                                EXPECT_EQ(d.openBoxes(), 1);
                                d.view().showError("Вторая ошибка."); // returns at once
                                EXPECT_EQ(d.openBoxes(), 1);
                            });
             EXPECT_EQ(d.openBoxes(), 0);
             // Once the first is closed, the next error is said.
             int seen = 0;
             d.whileBoxOpen([&d] { d.view().showError("Третья ошибка."); }, [&] { seen = d.openBoxes(); });
             EXPECT_EQ(seen, 1);
         }},
        {"the exposure buttons act as one group",
         [](Driver& d) {
             for (int n = 1; n <= kSpeedButtons; ++n) d.view().setVisible(speedButton(n), true);
             auto onlyPressed = [&d](std::optional<Ctl> which) {
                 for (int n = 1; n <= kSpeedButtons; ++n)
                     EXPECT_EQ(d.looksPressed(speedButton(n)), speedButton(n) == which) << n;
             };
             onlyPressed(std::nullopt); // none until the game shows the exposure in force
             d.view().setPressed(Ctl::ExposureButton5, true);
             onlyPressed(Ctl::ExposureButton5);
             d.view().setPressed(Ctl::ExposureButton1, true); // the game's press releases the others too
             onlyPressed(Ctl::ExposureButton1);
             // Pressed, a button stays pressed and still clicks.
             for (Ctl clicked : {Ctl::ExposureButton2, Ctl::ExposureButton2, Ctl::AutoButton}) {
                 centreClick(d, clicked);
                 onlyPressed(clicked);
                 EXPECT_EQ(d.takeClicks(), std::vector<Ctl>{clicked});
             }
             d.view().setPressed(Ctl::AutoButton, false); // seconds none of the buttons stands for
             onlyPressed(std::nullopt);
         }},
        {"a disabled board picture takes no click",
         [](Driver& d) {
             d.view().setVisible(Ctl::Slot2, true);
             d.view().setEnabled(Ctl::Slot2, false);
             centreClick(d, Ctl::Slot2);
             EXPECT_EQ(d.takeClicks(), std::vector<Ctl>{});
             d.view().setEnabled(Ctl::Slot2, true);
             centreClick(d, Ctl::Slot2);
             EXPECT_EQ(d.takeClicks(), std::vector<Ctl>{Ctl::Slot2});
         }},
        {"a word box sets its text in the largest size that fits within the padding",
         [](Driver& d) {
             const form::Fit fit = form::fit(form::kAreaWidth, form::kAreaHeight);
             for (const test::WordBoxCase& c : test::kWordBoxCases) {
                 SCOPED_TRACE(c.text);
                 d.view().setVisible(c.box, true);
                 d.view().setText(c.box, c.text);
                 const int own = fit.textPx(form::control(c.box));
                 EXPECT_EQ(d.textPx(c.box) < own, c.shrinks);
                 EXPECT_LE(d.textWidth(c.box), form::wordBoxRoom(d.boxWidth(c.box), fit));
                 d.view().setVisible(c.box, false);
             }
         }},
        {"a hidden board picture shows nothing",
         [](Driver& d) {
             d.view().setVisible(Ctl::GirlPicture, false);
             d.view().setVisible(Ctl::BoyPicture, false);
             std::string error;
             const PictureRef red = d.view().decodeBitmap(test::flatBitmap(200, 200, colour::red), &error);
             ASSERT_TRUE(red) << error;
             d.view().drawPicture(Ctl::Slot4, *red); // drawn while hidden, as the game prepares a board
             EXPECT_EQ(d.pixelsOtherThanBackground(Ctl::Slot4), 0);
             d.view().setVisible(Ctl::Slot4, true);
             EXPECT_GE(d.pixelsOtherThanBackground(Ctl::Slot4), 200 * 200);
             d.view().setVisible(Ctl::Slot4, false);
             EXPECT_EQ(d.pixelsOtherThanBackground(Ctl::Slot4), 0);
         }},
        {"a board picture's frame shows around it and goes, painted over in the window's green",
         [](Driver& d) {
             const form::Rect place = form::control(Ctl::Slot10).place;
             const int w = form::kSlotFrame.width;
             // Beside the picture on the left and under it, clear of the neighbours.
             const std::vector<form::Rect> beside = {{place.x - w, place.y, w, place.h},
                                                     {place.x, place.bottom(), place.w, w}};
             auto allOf = [&d, &beside](Rgb c) {
                 for (const form::Rect& r : beside)
                     for (Rgb p : d.pixels(r))
                         if (p != c) return false;
                 return true;
             };
             ASSERT_TRUE(allOf(form::kBackground));
             d.view().frameSlot(Ctl::Slot10, true);
             EXPECT_TRUE(allOf(form::kSlotFrame.colour));
             d.view().frameSlot(Ctl::Slot10, false);
             EXPECT_TRUE(allOf(form::kBackground));
         }},
        {"a word over a board picture: dark type on a light band across its top, fitted, and taken away",
         [](Driver& d) {
             d.view().setVisible(Ctl::GirlPicture, false);
             d.view().setVisible(Ctl::BoyPicture, false);
             std::string error;
             const PictureRef red = d.view().decodeBitmap(test::flatBitmap(200, 200, colour::red), &error);
             ASSERT_TRUE(red) << error;
             d.view().drawPicture(Ctl::Slot4, *red);
             d.view().setVisible(Ctl::Slot4, true);
             const form::Rect place = form::control(Ctl::Slot4).place;
             const form::Rect band =
                 form::wordCaptionBand(place, form::fit(form::kAreaWidth, form::kAreaHeight));
             const form::Rect pictureBand{band.x, band.y, 200, band.h}; // as wide as the picture
             const form::Rect below{place.x, band.bottom(), 200, place.y + 200 - band.bottom()};
             auto all = [](const std::vector<Rgb>& pixels, Rgb c) {
                 return std::ranges::all_of(pixels, [c](Rgb p) { return p == c; });
             };
             // A short word in the caption's own type; a long one set smaller to fit on one line.
             struct Word {
                 std::string text;
                 int inkAtLeast; // rows, from the top of its highest letter to the foot of its lowest
             };
             for (const Word& word : {Word{"кот", 20}, Word{"велосипедист-чемпион", 6}}) {
                 SCOPED_TRACE(word.text);
                 d.view().showWordOver(Ctl::Slot4, word.text);
                 const std::vector<Rgb> shown = d.pixels(band);
                 int light = 0, top = band.h, bottom = -1;
                 for (int y = 0; y < band.h; ++y)
                     for (int x = 0; x < band.w; ++x) {
                         const Rgb p = shown[static_cast<std::size_t>(y * band.w + x)];
                         light += p == form::kWordCaption.fill;
                         if (p.r + p.g + p.b < 200) {
                             top = std::min(top, y);
                             bottom = std::max(bottom, y);
                         }
                     }
                 EXPECT_GT(light, band.w * band.h / 2) << "a light band";
                 EXPECT_GE(bottom - top, word.inkAtLeast) << "dark type, large where it fits";
                 // The word within the band's padding: its outer columns are the band's alone.
                 for (int y = 0; y < band.h; ++y)
                     for (int x : {0, 1, 2, band.w - 3, band.w - 2, band.w - 1})
                         ASSERT_EQ(shown[static_cast<std::size_t>(y * band.w + x)], form::kWordCaption.fill)
                             << x << "," << y;
                 EXPECT_TRUE(all(d.pixels(below), colour::red)) << "the rest of the picture shows";
             }
             d.view().showWordOver(Ctl::Slot4, "");
             EXPECT_TRUE(all(d.pixels(pictureBand), colour::red)) << "the picture whole again";
             d.view().showWordOver(Ctl::Slot4, "кот");
             d.view().setVisible(Ctl::Slot4, false);
             EXPECT_EQ(d.pixelsOtherThanBackground(Ctl::Slot4), 0) << "nothing of a hidden picture";
         }},
        {"the child in play is drawn at its place, the picture whole beside the name or the name alone, "
         "until "
         "taken away",
         [](Driver& d) {
             std::string error;
             const PictureRef red = d.view().decodeBitmap(test::flatBitmap(200, 200, colour::red), &error);
             ASSERT_TRUE(red) << error;
             const form::Rect place = form::kChildInPlayPlace; // the window at its design size
             const form::Rect square{place.x, place.y, place.h, place.h};
             const form::Rect room{square.right(), place.y, place.w - place.h, place.h};
             auto count = [](const std::vector<Rgb>& pixels, Rgb c) {
                 return static_cast<std::size_t>(std::ranges::count(pixels, c));
             };
             d.view().showChildInPlay({"Ефросиния Пантелеева", red});
             const std::vector<Rgb> picture = d.pixels(square);
             EXPECT_EQ(count(picture, colour::red), picture.size()) << "the picture fills its square";
             EXPECT_GT(count(d.pixels(room), form::kChildNameColour), 100u) << "the name beside it";

             d.view().showChildInPlay({"Ефросиния Пантелеева", nullptr});
             const std::vector<Rgb> nameAlone = d.pixels(square);
             EXPECT_EQ(count(nameAlone, colour::red), 0u);
             EXPECT_GT(count(nameAlone, form::kChildNameColour), 50u) << "the name where the picture was";

             d.view().showChildInPlay({});
             const std::vector<Rgb> gone = d.pixels(place);
             EXPECT_EQ(count(gone, form::kBackground), gone.size()) << "nothing left";
         }},
    };
    return table;
}

} // namespace vext::contract
