// The form's rule for the size of text on a window of any size: scaled with the design, but not so
// small that a child cannot read it, and never out of its box.
#include "form.h"

#include <gtest/gtest.h>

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
            EXPECT_GE(px, std::min(kMinTextPx, c.font.px));
            EXPECT_GE(px, f.px(c.font.px));                       // never smaller than the scale rule
            EXPECT_LE(px, std::max(f.px(c.font.px), kMinTextPx)); // and the floor no larger than needed
            EXPECT_LE(px, std::max(f.px(c.font.px), f.toWindow(c.place).h)); // inside its box
        }
    }
    // «Выход» on a 1024 × 600 netbook: 8 px by the scale alone.
    EXPECT_EQ(fit(1024, 600).px(control(Ctl::BitBExit).font.px), 8);
    EXPECT_EQ(fit(1024, 600).textPx(control(Ctl::BitBExit)), kMinTextPx);
    EXPECT_EQ(fit(1366, 768).textPx(control(Ctl::BitBExit)), 11); // the design size where it fits
    // A window so small that the box itself is under the floor: the text keeps to the box.
    const Fit tiny = fit(400, 225);
    EXPECT_EQ(tiny.textPx(control(Ctl::BitBExit)), tiny.toWindow(control(Ctl::BitBExit).place).h);
}
