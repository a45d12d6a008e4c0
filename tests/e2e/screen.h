#pragma once
// Reading the game's screen back from a screenshot of a 1366 × 768 display, where every control
// sits at its design place: colours of regions, the board's pictures, the progress bar and text.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>

namespace e2e::screen {

inline constexpr QRgb kGreen = 0xff008000;
inline constexpr QRgb kYellow = 0xffffff00;
inline constexpr QRgb kRed = 0xffff0000;
inline constexpr QRgb kSilver = 0xffc0c0c0;

// Places of the controls the tests look at or click.
inline constexpr QRect kExit{4, 5, 57, 17};
inline constexpr QRect kGirl{408, 176, 217, 209};
inline constexpr QRect kBoy{832, 176, 209, 209};
inline constexpr QRect kStart{800, 0, 169, 201};
inline constexpr QRect kNext{712, 0, 153, 193};
inline constexpr QRect kOneWordBox{152, 576, 753, 124};
inline constexpr QPoint kScoreLabel{1048, 0};
QRect swatch(int level);        // LevelSwatch1..LevelSwatch5
QRect exposureButton(int secs); // "2", "4", ... "12"
QRect sticker(int k);           // Sticker1..Sticker27
QRect slot(int k);              // Slot1..Slot12: the 200 × 200 picture of the slot

// The part of a control's box that is not hidden by a control lying above it when both are shown
// (start and next picture overlap; only the left of the next picture and the right of the start
// picture are their own).
inline constexpr QRect kStartOwn{870, 0, 80, 188};
inline constexpr QRect kNextOwn{712, 0, 88, 191};

// Share of the pixels in the area that are of the colour, and that are not.
double shareOf(const QImage& screen, QRect area, QRgb colour);
inline double shareOtherThan(const QImage& screen, QRect area, QRgb colour) {
    return 1.0 - shareOf(screen, area, colour);
}
// A control showing a picture or a filled face: most of its box is not the green background.
bool shown(const QImage& screen, QRect area);
// Nothing of the control is left: its box is all background green.
bool gone(const QImage& screen, QRect area);

// The point of slot k farthest inside the part of its picture that no later slot covers: where a
// child clicks it and where its colour is read.
QPoint slotPoint(int k);
// The colours of the twelve slots, slot 1 first.
QList<QRgb> slotColours(const QImage& screen);

// The j-th progress box (j from 1): yellow with a red outline; the empty frame: a silver outline,
// green inside.
bool progressBoxFilled(const QImage& screen, int j);
bool progressBoxEmpty(const QImage& screen, int j);

// The fonts of the level-one word box and the score label, as the game draws them.
QFont wordFont();
QFont scoreFont();

// Which of the candidates is written in the area: the candidate whose drawing in the font matches
// the ink seen there best. isInk tells text pixels from background. A thin vertical bar at either
// end of the ink (a text cursor) is left out. nullopt when no ink is there or no candidate fits
// clearly.
struct Reading {
    QString text;
    double mismatch; // share of differing ink pixels of the best candidate, 0 for a perfect fit
    double nextBest; // the same for the runner-up
};
std::optional<Reading> readText(const QImage& screen, QRect area, const std::function<bool(QRgb)>& isInk,
                                const QFont& font, const QStringList& candidates);

// The word in the level-one word box (dark text on white), among the candidates; nullopt while the
// box is not shown.
std::optional<Reading> readOneWord(const QImage& screen, const QStringList& candidates);
// The score label's number: the label grows rightwards from its place, red text on yellow.
std::optional<int> readScore(const QImage& screen);

// The «Авто» exposure button under the row of numbers, and its caption: «Авто», or with «Авто»
// pressed, the seconds in force («Авто 6»); nullopt while the button is not shown or no caption fits.
inline constexpr QRect kAutoButton{128, 31, 85, 25};
std::optional<QString> readAutoButton(const QImage& screen);

} // namespace e2e::screen
