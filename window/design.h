#pragma once
// The window as it was drawn: every control's place and size in design pixels (a 1366 × 768 screen),
// and the fonts and colours of the controls that show text.
#include "controls.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <array>

namespace vext::design {

// The area every place below refers to; the form scales it as a whole to fit the screen.
inline constexpr QSize kArea{1366, 768};

inline constexpr int kTimer1Interval = 1000;

inline QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Left, top, width and height of every control, indexed by Ctl.
inline constexpr std::array<QRect, kControlCount> kPlaces = [] {
    std::array<QRect, kControlCount> p{};
    auto at = [&p](Ctl c, int x, int y, int w, int h) {
        p[static_cast<std::size_t>(indexOf(c))] = QRect(x, y, w, h);
    };
    at(Ctl::BitBExit, 4, 5, 57, 17);
    at(Ctl::EdW1, 152, 576, 753, 124);
    at(Ctl::EdW2, 40, 576, 1273, 124);
    at(Ctl::EdW3, 16, 608, 1289, 85);
    at(Ctl::EdW4, 32, 624, 1305, 66);
    at(Ctl::EdW5, 8, 653, 1345, 53);
    for (int n = 1; n <= 5; ++n) at(swatch(n), 232 + 200 * (n - 1), 640, 193, 33);
    at(Ctl::ImgGam1, 408, 176, 217, 209);
    at(Ctl::imgGam2, 832, 176, 209, 209);
    at(Ctl::ImgVperiod, 800, 0, 169, 201);
    at(Ctl::LbTimer, 284, 0, 53, 25);
    constexpr int slotLeftTop[12][2] = {{24, 72},   {240, 112}, {456, 72},  {664, 192},
                                        {872, 160}, {1080, 96}, {40, 288},  {256, 328},
                                        {456, 280}, {680, 400}, {912, 368}, {1120, 304}};
    for (int k = 1; k <= 12; ++k) at(slot(k), slotLeftTop[k - 1][0], slotLeftTop[k - 1][1], 201, 201);
    at(Ctl::ImgContin, 712, 0, 153, 193);
    // Exposure buttons "2", "4", "6", "8", "10", "12" from left to right.
    constexpr int buttonLeft[6] = {130, 160, 190, 220, 250, 100}; // SpeedButton1..SpeedButton6
    for (int n = 1; n <= 6; ++n) at(speedButton(n), buttonLeft[n - 1], 3, 25, 25);
    at(Ctl::LbCountRight, 1048, 0, 214, 77); // sizes itself to its text from its left and top
    for (int k = 1; k <= 27; ++k) at(sticker(k), 8 + 48 * (k - 1), 720, 41, 41);
    at(Ctl::imgS28, 1296, 720, 65, 49);
    at(Ctl::imgWinWin, 208, 40, 665, 473);
    return p;
}();

inline QRect place(Ctl c) {
    return kPlaces[static_cast<std::size_t>(indexOf(c))];
}

// Font heights in design pixels.
inline constexpr int kDefaultFontPx = 11;
struct TextLook {
    int pixelSize;
    bool bold;
};
inline constexpr TextLook kWordBoxLook[6] = {{0, false},  {96, true},  {96, false},
                                             {64, false}, {48, false}, {37, false}}; // by level
inline constexpr TextLook kTimerLook{21, true};
inline constexpr TextLook kScoreLook{64, true};
inline constexpr TextLook kSpeedButtonLook{16, false};

} // namespace vext::design
