#pragma once
// The window as it was drawn, once for every front-end: each control's kind, place and size in
// design pixels (a 1366 × 768 screen), its looks, its built-in picture, the stacking and tab order,
// and the rule that scales the design to a screen.
#include "controls.h"
#include "pace.h" // the exposure buttons' seconds, which their captions show

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace vext::form {

inline constexpr std::string_view kCaption = "Быстрое чтение";
inline constexpr int kAreaWidth = 1366;
inline constexpr int kAreaHeight = 768;
inline constexpr Rgb kBackground = colour::green;
inline constexpr int kSecondTickMs = 1000;
// The families the game writes in, best first: Tahoma where the system has it (every Windows),
// otherwise one with full Cyrillic (DejaVu Sans comes with the Linux package).
inline constexpr std::array<std::string_view, 4> kFontFamilies = {"Tahoma", "DejaVu Sans", "Liberation Sans",
                                                                  "Arial"};
inline constexpr std::string_view kFontFamily = kFontFamilies[0];
// The first of kFontFamilies the system has; with none, the first, for the system to substitute.
inline std::string_view chooseFontFamily(const std::function<bool(std::string_view family)>& installed) {
    for (std::string_view family : kFontFamilies)
        if (installed(family)) return family;
    return kFontFamily;
}

enum class Kind : std::uint8_t { Label, Edit, Button, SpeedButton, Picture };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
};

struct Font {
    int px = 11; // character height in design pixels
    bool bold = false;
};
inline constexpr Font kDefaultFont{11, false};

struct Control {
    Ctl ctl{};
    std::string_view name; // also the built-in picture's file name, without extension
    Kind kind{};
    Rect place;
    bool visibleAtStart = false;
    std::optional<Rgb> fill; // labels: the fill behind the text; none lets the window show
    Rgb textColour = colour::black;
    std::string_view caption; // UTF-8
    Font font = kDefaultFont;
    std::string_view picture; // built-in picture file under assets/, empty for none
    bool sizesToText = false; // labels: the size of its text in its font, from its left and top
};

namespace detail {
inline constexpr Font kSpeedFont{16, false};
// The numbers' captions, written out from kExposureSeconds (at most two digits each).
struct SecondsCaption {
    char digits[2]{};
    std::size_t size = 0;
    constexpr std::string_view text() const { return {digits, size}; }
};
inline constexpr std::array<SecondsCaption, kSpeedButtons - 1> kSecondsCaptions = [] {
    std::array<SecondsCaption, kSpeedButtons - 1> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        const int s = kExposureSeconds[i];
        if (s >= 10) t[i].digits[t[i].size++] = static_cast<char>('0' + s / 10);
        t[i].digits[t[i].size++] = static_cast<char>('0' + s % 10);
    }
    return t;
}();
constexpr std::string_view speedCaption(int n) {
    return n < kSpeedButtons ? kSecondsCaptions[static_cast<std::size_t>(n - 1)].text() : "Авто";
}
// ExposureButton1..6 in a row; «Авто» under the row, wide enough for its seconds («Авто 12»).
inline constexpr std::array<Rect, kSpeedButtons> kSpeedPlace = {
    Rect{130, 3, 25, 25}, Rect{160, 3, 25, 25}, Rect{190, 3, 25, 25}, Rect{220, 3, 25, 25},
    Rect{250, 3, 25, 25}, Rect{100, 3, 25, 25}, Rect{128, 31, 85, 25}};
inline constexpr int kSlotLeftTop[12][2] = {{24, 72},   {240, 112}, {456, 72},  {664, 192},
                                            {872, 160}, {1080, 96}, {40, 288},  {256, 328},
                                            {456, 280}, {680, 400}, {912, 368}, {1120, 304}};
inline constexpr std::array<std::string_view, 12> kSlotNames = {"Slot1", "Slot2",  "Slot3",  "Slot4",
                                                                "Slot5", "Slot6",  "Slot7",  "Slot8",
                                                                "Slot9", "Slot10", "Slot11", "Slot12"};
inline constexpr std::array<std::string_view, 28> kStickerNames = {
    "Sticker1",  "Sticker2",  "Sticker3",  "Sticker4",  "Sticker5",  "Sticker6",  "Sticker7",
    "Sticker8",  "Sticker9",  "Sticker10", "Sticker11", "Sticker12", "Sticker13", "Sticker14",
    "Sticker15", "Sticker16", "Sticker17", "Sticker18", "Sticker19", "Sticker20", "Sticker21",
    "Sticker22", "Sticker23", "Sticker24", "Sticker25", "Sticker26", "Sticker27", "Sticker28"};
inline constexpr std::array<std::string_view, 28> kStickerFiles = {
    "imgS1.bmp", "imgS2.bmp", "imgS3.bmp", "imgS4.bmp", "imgS5.bmp", "imgS6.bmp", "imgS7.bmp", "imgS8.bmp",
    "imgS9.bmp", "imgS10.bmp", "imgS11.bmp", "imgS12.bmp", "imgS13.bmp", "imgS14.bmp", "imgS15.bmp",
    "imgS16.bmp", "imgS17.bmp", "imgS18.bmp", "imgS19.bmp", "imgS20.bmp",
    // Stickers 21 to 27 repeat stickers 1, 7, 11, 18, 4, 2 and 19.
    "imgS1.bmp", "imgS7.bmp", "imgS11.bmp", "imgS18.bmp", "imgS4.bmp", "imgS2.bmp", "imgS19.bmp",
    "imgS28.bmp"};
inline constexpr std::array<std::string_view, 12> kSlotFiles = {
    "Img1.bmp", "Img2.bmp", "Img3.bmp", "Img4.bmp",  "Img5.bmp",  "Img6.bmp",
    "Img7.bmp", "Img8.bmp", "Img9.bmp", "Img10.bmp", "Img11.bmp", "Img12.bmp"};
inline constexpr std::array<std::string_view, kSpeedButtons> kSpeedNames = {
    "ExposureButton1", "ExposureButton2", "ExposureButton3", "ExposureButton4",
    "ExposureButton5", "ExposureButton6", "AutoButton"};
inline constexpr std::array<std::string_view, 5> kSwatchNames = {
    "LevelSwatch1", "LevelSwatch2", "LevelSwatch3", "LevelSwatch4", "LevelSwatch5"};
// The level bars' fills, left to right; the fifth is blue so that it shows on the green window.
inline constexpr std::array<Rgb, 5> kSwatchFill = {colour::white, colour::silver, colour::yellow,
                                                   colour::maroon, colour::blue};
// A bar's text is the hint of the next level under «Авто» («Попробуй 2 слова!»), readable at a glance.
inline constexpr Font kSwatchFont{16, true};
inline constexpr std::array<std::string_view, 5> kWordBoxNames = {"WordBox1", "WordBox2", "WordBox3",
                                                                  "WordBox4", "WordBox5"};
inline constexpr Rect kWordBoxPlace[5] = {
    {152, 576, 753, 124}, {40, 576, 1273, 124}, {16, 608, 1289, 85}, {32, 624, 1305, 66}, {8, 653, 1345, 53}};
// By level: 96 px bold for one word, 96 px for two, then 64, 48 and 37 px.
inline constexpr Font kWordBoxFont[5] = {{96, true}, {96, false}, {64, false}, {48, false}, {37, false}};

// One maker per kind of control, so that each entry below names only what it sets.
constexpr Control control(Ctl c, std::string_view name, Kind kind, Rect place) {
    Control s;
    s.ctl = c;
    s.name = name;
    s.kind = kind;
    s.place = place;
    return s;
}
constexpr Control label(Ctl c, std::string_view name, Rect place, std::optional<Rgb> fill,
                        Rgb text = colour::black, std::string_view caption = {}, Font font = kDefaultFont) {
    Control s = control(c, name, Kind::Label, place);
    s.fill = fill;
    s.textColour = text;
    s.caption = caption;
    s.font = font;
    return s;
}
constexpr Control picture(Ctl c, std::string_view name, Rect place, std::string_view file,
                          bool visibleAtStart = false) {
    Control s = control(c, name, Kind::Picture, place);
    s.picture = file;
    s.visibleAtStart = visibleAtStart;
    return s;
}
constexpr Control withText(Control s, std::string_view caption, Font font) {
    s.caption = caption;
    s.font = font;
    return s;
}

constexpr std::array<Control, kControlCount> build() {
    std::array<Control, kControlCount> t{};
    auto at = [&t](const Control& s) { t[static_cast<std::size_t>(indexOf(s.ctl))] = s; };
    at(withText(control(Ctl::ExitButton, "ExitButton", Kind::Button, {4, 5, 57, 17}), "Выход", kDefaultFont));
    for (int n = 1; n <= 5; ++n)
        at(withText(control(wordBox(n), kWordBoxNames[n - 1], Kind::Edit, kWordBoxPlace[n - 1]), {},
                    kWordBoxFont[n - 1]));
    for (int n = 1; n <= 5; ++n)
        at(label(swatch(n), kSwatchNames[n - 1], {232 + 200 * (n - 1), 640, 193, 33}, kSwatchFill[n - 1],
                 colour::black, {}, kSwatchFont));
    at(picture(Ctl::GirlPicture, "GirlPicture", {408, 176, 217, 209}, "ImgGam1.jpg", true));
    at(picture(Ctl::BoyPicture, "BoyPicture", {832, 176, 209, 209}, "imgGam2.jpg", true));
    at(picture(Ctl::StartPicture, "StartPicture", {800, 0, 169, 201}, "ImgVperiod.jpg"));
    at(label(Ctl::SecondsLabel, "SecondsLabel", {284, 0, 53, 25}, colour::green, colour::lime, "T3",
             {21, true}));
    for (int k = 1; k <= 12; ++k)
        at(picture(slot(k), kSlotNames[k - 1], {kSlotLeftTop[k - 1][0], kSlotLeftTop[k - 1][1], 201, 201},
                   kSlotFiles[k - 1]));
    at(picture(Ctl::NextPicture, "NextPicture", {712, 0, 153, 193}, "ImgContin.jpg"));
    for (int n = 1; n <= kSpeedButtons; ++n)
        at(withText(control(speedButton(n), kSpeedNames[n - 1], Kind::SpeedButton, kSpeedPlace[n - 1]),
                    speedCaption(n), kSpeedFont));
    Control score = label(Ctl::ScoreLabel, "ScoreLabel", {1048, 0, 214, 77}, colour::yellow, colour::red,
                          " Счёт: ", {64, true});
    score.sizesToText = true;
    at(score);
    for (int k = 1; k <= 27; ++k)
        at(picture(sticker(k), kStickerNames[k - 1], {8 + 48 * (k - 1), 720, 41, 41}, kStickerFiles[k - 1]));
    at(picture(Ctl::Sticker28, "Sticker28", {1296, 720, 65, 49}, kStickerFiles[27]));
    at(picture(Ctl::CardPicture, "CardPicture", {208, 40, 665, 473}, "imgWinWin.jpg"));
    // Under the exit button, clear of the speed buttons and the first board picture.
    at(withText(control(Ctl::ChangePlayerButton, "ChangePlayerButton", Kind::Button, {4, 28, 120, 22}),
                "Сменить игрока", kDefaultFont));
    return t;
}

} // namespace detail

// Every control, indexed by Ctl.
inline constexpr std::array<Control, kControlCount> kControls = detail::build();

constexpr bool everyControlDescribed() {
    for (int i = 0; i < kControlCount; ++i) {
        const Control& s = kControls[static_cast<std::size_t>(i)];
        if (indexOf(s.ctl) != i || s.name.empty() || s.place.w <= 0 || s.place.h <= 0) return false;
        if (s.kind == Kind::Picture && s.picture.empty()) return false;
    }
    return true;
}
static_assert(everyControlDescribed(), "a control of Ctl is missing from the form");

constexpr const Control& control(Ctl c) {
    return kControls[static_cast<std::size_t>(indexOf(c))];
}

// The order in which controls lie on one another, bottom first: labels, speed buttons and pictures
// in their layers, then the exit button and the edit boxes above them all.
inline constexpr std::array<Ctl, kControlCount> kStacking = [] {
    std::array<Ctl, kControlCount> o{};
    std::size_t i = 0;
    for (int n = 1; n <= 5; ++n) o[i++] = swatch(n);
    for (Ctl c : {Ctl::GirlPicture, Ctl::BoyPicture, Ctl::StartPicture, Ctl::SecondsLabel}) o[i++] = c;
    for (int k = 1; k <= 12; ++k) o[i++] = slot(k);
    for (Ctl c :
         {Ctl::NextPicture, Ctl::ExposureButton4, Ctl::ExposureButton1, Ctl::ExposureButton2,
          Ctl::ExposureButton3, Ctl::ExposureButton5, Ctl::ExposureButton6, Ctl::AutoButton, Ctl::ScoreLabel})
        o[i++] = c;
    for (int k = 1; k <= 28; ++k) o[i++] = sticker(k);
    for (Ctl c : {Ctl::CardPicture, Ctl::ExitButton, Ctl::ChangePlayerButton, Ctl::WordBox5, Ctl::WordBox4,
                  Ctl::WordBox3, Ctl::WordBox2, Ctl::WordBox1})
        o[i++] = c;
    return o;
}();

constexpr bool stackingHoldsEachControlOnce() {
    std::array<int, kControlCount> seen{};
    for (Ctl c : kStacking) ++seen[static_cast<std::size_t>(indexOf(c))];
    for (int n : seen)
        if (n != 1) return false;
    return true;
}
static_assert(stackingHoldsEachControlOnce(), "the stacking order must hold every control once");

// A word box keeps its text this many design pixels clear of each side; text wider than the rest is
// set smaller, never on two lines.
inline constexpr int kWordBoxPadding = 5;

// The word being said after a round, written over the top of its picture on the board so that the
// child sees the print, hears the word and has the picture framed at once: dark type on a light band
// across the picture's top, the word on one line in its own type or, where it does not fit the band
// less the padding on each side, the largest that does (word_fit.h). The window draws it over the
// slot's bitmap, never into it, so the picture comes back whole when the word goes.
struct WordCaption {
    Rect band; // in the slot, from its top-left corner, design pixels (a word's picture is 200 wide)
    Rgb fill;
    Rgb text;
    Font font;
    int padding; // design pixels kept clear on the band's left and right
};
inline constexpr WordCaption kWordCaption{{0, 0, 200, 58}, {255, 250, 220}, {20, 20, 40}, {44, true}, 6};

// The frame around the picture of the word being said after a round (View::frameSlot): this many
// design pixels wide on each side, drawn on the surface under the slots, so that it shows in the
// gaps between them (7 px at the narrowest, slots 4 and 10) and a neighbour's picture hides what
// lies under it; only one picture is framed at a time. Taken away, it is painted over in kBackground.
struct SlotFrame {
    int width;
    Rgb colour;
};
inline constexpr SlotFrame kSlotFrame{6, colour::yellow};

// Keyboard focus moves through these, in order.
inline constexpr std::array<Ctl, 7> kTabOrder = {Ctl::ExitButton, Ctl::ChangePlayerButton, Ctl::WordBox5,
                                                 Ctl::WordBox4,   Ctl::WordBox3,           Ctl::WordBox2,
                                                 Ctl::WordBox1};

// No text is set smaller than this character height, in window pixels, where its box has room:
// scaled with the rest on a small screen (1024 × 600), the exit button's caption came out at 8 px,
// its capitals 6 px tall. At 11 px «Выход» stands 9 px from the top of its «В» to the foot of its
// «у», as on the screen the window was drawn for.
inline constexpr int kMinTextPx = 11;
// The widest a character of the game's captions is, in tenths of its height (Cyrillic capitals and
// digits of Tahoma and DejaVu Sans are 0.6 to 0.7), so that a raised size still fits its box.
inline constexpr int kWidestCharTenths = 7;

// The design area scaled as a whole by one factor to fit the window, and centred in it.
struct Fit {
    double factor = 1.0;
    double left = 0, top = 0; // where the design area's corner lies in the window

    // A design rectangle in window pixels: each edge rounded on its own, so that neighbours meet.
    constexpr Rect toWindow(Rect r) const {
        const int l = round(left + r.x * factor), t = round(top + r.y * factor);
        const int rr = round(left + r.right() * factor), b = round(top + r.bottom() * factor);
        return {l, t, rr - l, b - t};
    }
    constexpr int px(int designPx) const { return std::max(1, round(designPx * factor)); }
    // A control's character height in window pixels: its design size scaled, but never below
    // kMinTextPx, unless its design size is smaller still or its box on the window has no room for
    // more (the caption stays inside its box, across and down).
    constexpr int textPx(const Control& c) const {
        const Rect box = toWindow(c.place);
        int floor = std::min({kMinTextPx, c.font.px, box.h});
        int chars = 0; // of the caption, UTF-8
        for (const char b : c.caption) chars += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
        if (chars > 0) floor = std::min(floor, box.w * 10 / (chars * kWidestCharTenths));
        return std::max(px(c.font.px), floor);
    }

  private:
    static constexpr int round(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }
};

// The room for the text in a word box boxWidth window pixels wide: the padding, scaled with the
// window, kept clear on each side (the words and pictures window checks a line against it at the
// design size).
constexpr int wordBoxRoom(int boxWidth, const Fit& fit) {
    return boxWidth - 2 * fit.px(kWordBoxPadding);
}

inline Fit fit(int windowWidth, int windowHeight) {
    Fit f;
    f.factor = std::min(double(windowWidth) / kAreaWidth, double(windowHeight) / kAreaHeight);
    if (f.factor <= 0) f.factor = 1.0;
    f.left = (windowWidth - kAreaWidth * f.factor) / 2;
    f.top = (windowHeight - kAreaHeight * f.factor) / 2;
    if (f.factor == 1.0) {
        f.left = std::floor(f.left);
        f.top = std::floor(f.top);
    }
    return f;
}

} // namespace vext::form
