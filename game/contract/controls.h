#pragma once
// The window's controls as the game names them, and the colours it paints with.
#include <cstdint>

namespace vext {

enum class Ctl : std::uint8_t {
    BitBExit,
    EdW1,
    EdW2,
    EdW3,
    EdW4,
    EdW5,
    LbU1,
    LbU2,
    LbU3,
    LbU4,
    LbU5,
    ImgGam1,
    imgGam2,
    ImgVperiod,
    LbTimer,
    Img1,
    Img2,
    Img3,
    Img4,
    Img5,
    Img6,
    Img7,
    Img8,
    Img9,
    Img10,
    Img11,
    Img12,
    ImgContin,
    SpeedButton1,
    SpeedButton2,
    SpeedButton3,
    SpeedButton4,
    SpeedButton5,
    SpeedButton6,
    SpeedButtonAuto, // «Авто»: the automatic pace
    LbCountRight,
    imgS1,
    imgS2,
    imgS3,
    imgS4,
    imgS5,
    imgS6,
    imgS7,
    imgS8,
    imgS9,
    imgS10,
    imgS11,
    imgS12,
    imgS13,
    imgS14,
    imgS15,
    imgS16,
    imgS17,
    imgS18,
    imgS19,
    imgS20,
    imgS21,
    imgS22,
    imgS23,
    imgS24,
    imgS25,
    imgS26,
    imgS27,
    imgS28,
    imgWinWin,
    BitBTurns, // «Сменить игрока»: back to the choice of player, the current one's progress saved
};
inline constexpr int kControlCount = static_cast<int>(Ctl::BitBTurns) + 1;

// Numbered families: n counts from 1.
constexpr Ctl offset(Ctl first, int n) {
    return static_cast<Ctl>(static_cast<int>(first) + n - 1);
}
constexpr Ctl wordBox(int level) {
    return offset(Ctl::EdW1, level);
}
constexpr Ctl swatch(int n) {
    return offset(Ctl::LbU1, n);
}
constexpr Ctl slot(int k) {
    return offset(Ctl::Img1, k);
}
constexpr Ctl sticker(int k) {
    return offset(Ctl::imgS1, k);
}
// The exposure buttons: SpeedButton1..SpeedButton6 set a time, the seventh is «Авто».
inline constexpr int kSpeedButtons = 7;
constexpr Ctl speedButton(int n) {
    return offset(Ctl::SpeedButton1, n);
}
constexpr int indexOf(Ctl c) {
    return static_cast<int>(c);
}
static_assert(speedButton(kSpeedButtons) == Ctl::SpeedButtonAuto);
constexpr bool isWordBox(Ctl c) {
    return indexOf(c) >= indexOf(Ctl::EdW1) && indexOf(c) <= indexOf(Ctl::EdW5);
}
constexpr bool isSlot(Ctl c) {
    return indexOf(c) >= indexOf(Ctl::Img1) && indexOf(c) <= indexOf(Ctl::Img12);
}
constexpr bool isSpeedButton(Ctl c) {
    return indexOf(c) >= indexOf(Ctl::SpeedButton1) && indexOf(c) <= indexOf(Ctl::SpeedButtonAuto);
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

namespace colour {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb green{0, 128, 0};
inline constexpr Rgb silver{192, 192, 192};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb lime{0, 255, 0};
inline constexpr Rgb maroon{128, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
} // namespace colour

} // namespace vext
