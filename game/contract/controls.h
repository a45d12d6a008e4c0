/*
 * Numbers the window's controls in one enum and does arithmetic on those numbers. Controls that
 * sit in a row form a family: small constexpr helpers turn a position into a control, and range
 * checks tell whether a control belongs to a family. Both depend on the enumerators' order, so one
 * inserted or moved inside a family shifts the results. Colours are separate plain values with 8
 * bits a channel.
 */
#pragma once
// The window's controls as the game names them, and the colours it paints with.
#include <cstdint>

namespace vext {

enum class Ctl : std::uint8_t {
    ExitButton,
    WordBox1,
    WordBox2,
    WordBox3,
    WordBox4,
    WordBox5,
    LevelSwatch1,
    LevelSwatch2,
    LevelSwatch3,
    LevelSwatch4,
    LevelSwatch5,
    GirlPicture,
    BoyPicture,
    StartPicture,
    SecondsLabel,
    Slot1,
    Slot2,
    Slot3,
    Slot4,
    Slot5,
    Slot6,
    Slot7,
    Slot8,
    Slot9,
    Slot10,
    Slot11,
    Slot12,
    NextPicture,
    ExposureButton1,
    ExposureButton2,
    ExposureButton3,
    ExposureButton4,
    ExposureButton5,
    ExposureButton6,
    AutoButton, // «Авто»: the automatic pace
    ScoreLabel,
    Sticker1,
    Sticker2,
    Sticker3,
    Sticker4,
    Sticker5,
    Sticker6,
    Sticker7,
    Sticker8,
    Sticker9,
    Sticker10,
    Sticker11,
    Sticker12,
    Sticker13,
    Sticker14,
    Sticker15,
    Sticker16,
    Sticker17,
    Sticker18,
    Sticker19,
    Sticker20,
    Sticker21,
    Sticker22,
    Sticker23,
    Sticker24,
    Sticker25,
    Sticker26,
    Sticker27,
    Sticker28,
    CardPicture,
    ChangePlayerButton, // «Сменить игрока»: back to the choice of player, the current one's progress saved
};
// Holds only while ChangePlayerButton stays last: its value is 65, so the count is 66.
inline constexpr int kControlCount = static_cast<int>(Ctl::ChangePlayerButton) + 1;

// Numbered families: n counts from 1.
constexpr Ctl offset(Ctl first, int n) {
    // No range check: a position past the family's end gives the neighbouring control, so slot(13)
    // is NextPicture and wordBox(6) is LevelSwatch1.
    return static_cast<Ctl>(static_cast<int>(first) + n - 1);
}
constexpr Ctl wordBox(int level) {
    return offset(Ctl::WordBox1, level);
}
constexpr Ctl swatch(int n) {
    return offset(Ctl::LevelSwatch1, n);
}
constexpr Ctl slot(int k) {
    return offset(Ctl::Slot1, k);
}
constexpr Ctl sticker(int k) {
    return offset(Ctl::Sticker1, k);
}
// The exposure buttons: ExposureButton1..ExposureButton6 set a time, the seventh is «Авто».
inline constexpr int kSpeedButtons = 7;
constexpr Ctl speedButton(int n) {
    return offset(Ctl::ExposureButton1, n);
}
// Counts from 0, unlike the family positions: ExitButton gives 0.
constexpr int indexOf(Ctl c) {
    return static_cast<int>(c);
}
// Stops the build if AutoButton no longer directly follows the six exposure buttons: 28 + 7 - 1 =
// 34.
static_assert(speedButton(kSpeedButtons) == Ctl::AutoButton);
constexpr bool isWordBox(Ctl c) {
    return indexOf(c) >= indexOf(Ctl::WordBox1) && indexOf(c) <= indexOf(Ctl::WordBox5);
}
constexpr bool isSlot(Ctl c) {
    return indexOf(c) >= indexOf(Ctl::Slot1) && indexOf(c) <= indexOf(Ctl::Slot12);
}
// The upper end is AutoButton, so the automatic pace counts too.
constexpr bool isSpeedButton(Ctl c) {
    return indexOf(c) >= indexOf(Ctl::ExposureButton1) && indexOf(c) <= indexOf(Ctl::AutoButton);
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
