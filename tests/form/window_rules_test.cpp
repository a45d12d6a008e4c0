// The small rules both front-ends take from the form: the exposure buttons' seconds, captions and
// group, the choice of font, one error box at a time.
#include "exposure_buttons.h"
#include "form.h"
#include "one_box.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vext::form {
namespace {

TEST(ExposureButtonsData, eachNumberShowsTheSecondsItSetsAndTheExposureInForcePressesOneButton) {
    const std::vector<std::pair<Ctl, int>> seconds = {{Ctl::ExposureButton6, 2},  {Ctl::ExposureButton1, 4},
                                                      {Ctl::ExposureButton2, 6},  {Ctl::ExposureButton3, 8},
                                                      {Ctl::ExposureButton4, 10}, {Ctl::ExposureButton5, 12},
                                                      {Ctl::AutoButton, 0}};
    for (const auto& [button, s] : seconds) {
        SCOPED_TRACE(control(button).name);
        EXPECT_EQ(exposureSeconds(button), s);
        EXPECT_EQ(control(button).caption, s ? std::to_string(s) : "Авто");
        if (s) {
            EXPECT_EQ(exposureButtonInForce(s, false), button);
        }
        EXPECT_EQ(exposureButtonInForce(s ? s : 6, true), Ctl::AutoButton); // «Авто» at any pace
    }
    EXPECT_EQ(exposureButtonInForce(7, false), std::nullopt); // seconds no button sets (a saved pace)
}

TEST(ExposureButtonsGroup, pressingOneReleasesTheOthersAndReleasingLeavesNone) {
    ExposureButtons group;
    std::vector<std::pair<Ctl, bool>> changes;
    auto note = [&changes](Ctl c, bool p) { changes.emplace_back(c, p); };
    group.setPressed(Ctl::ExposureButton5, true, note);
    EXPECT_EQ(changes, (std::vector<std::pair<Ctl, bool>>{{Ctl::ExposureButton5, true}}));
    changes.clear();
    group.clicked(Ctl::ExposureButton2, note);
    EXPECT_EQ(changes, (std::vector<std::pair<Ctl, bool>>{{Ctl::ExposureButton5, false},
                                                          {Ctl::ExposureButton2, true}}));
    changes.clear();
    group.clicked(Ctl::ExposureButton2, note); // a pressed button clicked again stays pressed
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(group.pressed(Ctl::ExposureButton2));
    group.setPressed(Ctl::ExposureButton2, false, note); // an exposure none of the buttons stands for
    group.setPressed(Ctl::StartPicture, true, note);     // not one of the group
    for (int n = 1; n <= kSpeedButtons; ++n) EXPECT_FALSE(group.pressed(speedButton(n))) << n;
    EXPECT_EQ(changes, (std::vector<std::pair<Ctl, bool>>{{Ctl::ExposureButton2, false}}));
}

TEST(FontChoice, theFirstFamilyTheSystemHasElseTahomaForTheSystemToSubstitute) {
    const struct {
        std::set<std::string_view> installed;
        std::string_view chosen;
    } cases[] = {
        {{"Tahoma", "DejaVu Sans", "Arial"}, "Tahoma"}, // every Windows
        {{"DejaVu Sans", "Liberation Sans"},
         "DejaVu Sans"}, // Linux with the package's font, Wine without Tahoma
        {{"Liberation Sans", "Arial"}, "Liberation Sans"},
        {{"Noto Sans"}, "Tahoma"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseFontFamily([&c](std::string_view f) { return c.installed.contains(f); }), c.chosen);
}

TEST(OneErrorBox, aSecondBoxWhileOneIsOpenIsNeverOpenedAndOnceClosedTheNextIs) {
    OneErrorBox boxes;
    std::vector<std::string> shown;
    const bool first = boxes.show([&] {
        shown.push_back("first");
        EXPECT_TRUE(boxes.open());
        // What runs while the box is open (a tick, a click) fails again.
        EXPECT_FALSE(boxes.show([&] { shown.push_back("second"); }));
    });
    EXPECT_TRUE(first);
    EXPECT_FALSE(boxes.open());
    EXPECT_THROW(boxes.show([] { throw 1; }), int);
    EXPECT_TRUE(boxes.show([&] { shown.push_back("third"); }));
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "third"}));
}

} // namespace
} // namespace vext::form
