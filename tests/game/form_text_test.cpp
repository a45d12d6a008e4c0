// The form's rule for the size of text on a window of any size: scaled with the design, but not so
// small that a child cannot read it, and never out of its box.
#include "form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vext;
using namespace vext::form;

TEST(FormText, NoTextFallsBelowTheFloorOnASmallScreenNorGrowsPastItsDesignOrItsBox) {
    struct Screen {
        int w, h;
    };
    for (const Screen s :
         {Screen{1024, 600}, Screen{1280, 720}, Screen{800, 600}, Screen{1366, 768}, Screen{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const Fit f = fit(s.w, s.h);
        for (const Control& c : kControls) {
            if (c.caption.empty() && c.kind != Kind::Edit) continue;
            SCOPED_TRACE(std::string(c.name));
            const int px = f.textPx(c);
            const Rect box = f.toWindow(c.place);
            const auto chars = static_cast<int>(std::count_if(c.caption.begin(), c.caption.end(), [](char b) {
                return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
            }));
            const auto fits = [&](int size) {
                return size <= box.h && chars * size * kWidestCharTenths <= box.w * 10;
            };
            EXPECT_GE(px, f.px(c.font.px)); // never smaller than the scale rule
            // Up to the floor (or its design size) where the box has room, and no larger.
            EXPECT_TRUE(px >= std::min(kMinTextPx, c.font.px) || !fits(px + 1)) << px;
            EXPECT_LE(px, std::max(f.px(c.font.px), kMinTextPx));
            if (px > f.px(c.font.px)) {
                EXPECT_TRUE(fits(px)) << px;
            }
        }
    }
    // «Выход» on a 1024 × 600 netbook: 8 px by the scale alone, as at its design size with the floor.
    const Control& exit = control(Ctl::ExitButton);
    EXPECT_EQ(fit(1024, 600).px(exit.font.px), 8);
    EXPECT_EQ(fit(1024, 600).textPx(exit), 11);
    EXPECT_EQ(fit(1366, 768).textPx(exit), 11);
    EXPECT_EQ(fit(2732, 1536).textPx(exit), 22); // a large screen scales up as ever
    // A window so small that the box itself is under the floor: the text keeps to the box.
    const Fit tiny = fit(400, 225);
    EXPECT_EQ(tiny.textPx(exit), tiny.toWindow(exit.place).h);
    // «10» on an exposure button 14 px wide (800 × 600): raised only as far as it fits across.
    const Fit small = fit(800, 600);
    EXPECT_EQ(small.toWindow(control(Ctl::ExposureButton4).place).w, 14);
    EXPECT_EQ(small.textPx(control(Ctl::ExposureButton4)), 10);
}

// Between rounds the exit, the change of player and the seven exposure buttons are up together: a
// click meant for one never lands on another.
TEST(FormButtons, TheButtonsUpBetweenRoundsNeverOverlap) {
    std::vector<Ctl> together = {Ctl::ExitButton, Ctl::ChangePlayerButton};
    for (int n = 1; n <= kSpeedButtons; ++n) together.push_back(speedButton(n));
    for (std::size_t i = 0; i < together.size(); ++i)
        for (std::size_t j = i + 1; j < together.size(); ++j) {
            const Rect a = control(together[i]).place, b = control(together[j]).place;
            const bool apart = a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
            EXPECT_TRUE(apart) << control(together[i]).name << " and " << control(together[j]).name;
        }
}
