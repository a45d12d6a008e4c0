/*
 * Turns a screenshot into facts a test can check: whether a control is shown, which colours lie on
 * the board and what a label says. Region checks count exact pixel colours with shareOf(). Text is
 * read by comparison: inkIn() cuts the text pixels out of the screenshot, drawn() makes the same
 * kind of cut-out for each candidate, and readText() keeps the candidate with the smallest
 * mismatch(). The readers for single controls first check that the control is there, then pass
 * their own area, ink test and font to readText().
 */
#include "screen.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace e2e::screen {
namespace {

// Slot k is at index k - 1. The order matters to slotPoint(), which treats higher-numbered slots
// as lying on top.
constexpr std::array<QPoint, 12> kSlotTopLeft{{{24, 72},
                                               {240, 112},
                                               {456, 72},
                                               {664, 192},
                                               {872, 160},
                                               {1080, 96},
                                               {40, 288},
                                               {256, 328},
                                               {456, 280},
                                               {680, 400},
                                               {912, 368},
                                               {1120, 304}}};

// The pixels of some text, cut to the box around its ink.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> bits; // row by row
    // Beyond the right or bottom edge there is no ink, which lets mismatch() compare cut-outs of
    // different sizes. x and y must not be negative.
    bool at(int x, int y) const {
        return x < width && y < height && bits[static_cast<std::size_t>(y * width + x)];
    }
};

// Finds the columns with ink first, drops a cursor at either end, then takes the top and bottom
// from the remaining columns only, so a tall cursor does not stretch the box. An area without ink
// gives an Ink of width 0.
Ink inkIn(const QImage& image, QRect area, const std::function<bool(QRgb)>& isInk) {
    area &= image.rect();
    const int w = area.width(), h = area.height();
    if (w <= 0 || h <= 0) return {};
    std::vector<bool> grid(static_cast<std::size_t>(w * h));
    std::vector<bool> column(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isInk(image.pixel(area.left() + x, area.top() + y))) {
                grid[static_cast<std::size_t>(y * w + x)] = true;
                column[static_cast<std::size_t>(x)] = true;
            }
    // Runs of columns with ink; a run of at most 3 columns at either end is a text cursor.
    std::vector<std::pair<int, int>> runs; // first, last column
    for (int x = 0; x < w; ++x) {
        if (!column[static_cast<std::size_t>(x)]) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    // Last minus first below 3 means 1 to 3 columns: a run from 10 to 12 is thin, one from 10 to
    // 13 is not.
    auto thin = [](const std::pair<int, int>& r) { return r.second - r.first < 3; };
    // A lone run is kept even when thin, as it may be the whole text. Candidates from drawn() go
    // through the same trimming, so a thin first or last letter is cut from them too.
    if (runs.size() > 1 && thin(runs.front())) runs.erase(runs.begin());
    if (runs.size() > 1 && thin(runs.back())) runs.pop_back();
    if (runs.empty()) return {};
    const int left = runs.front().first, right = runs.back().second;
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = left; x <= right; ++x)
            if (grid[static_cast<std::size_t>(y * w + x)]) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Ink ink;
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    ink.bits.resize(static_cast<std::size_t>(ink.width * ink.height));
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            ink.bits[static_cast<std::size_t>(y * ink.width + x)] =
                grid[static_cast<std::size_t>((top + y) * w + left + x)];
    return ink;
}

// The font must have its size set in pixels, because the margins come from pixelSize(). Text
// starts one font size from the left with its baseline one line height down, which leaves room for
// strokes that reach past the advance width.
Ink drawn(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * font.pixelSize(), 2 * metrics.height(),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(font.pixelSize(), metrics.height(), text);
    painter.end();
    // Smoothed edges are split at mid grey, so each pixel is either ink or background.
    return inkIn(image, image.rect(), [](QRgb c) { return qGray(c) < 128; });
}

// Lays both cut-outs on the same top left corner and divides the pixels inked in just one by those
// inked in either: 15 differing out of 100 give 0.15. Two empty cut-outs count as a complete
// mismatch, 1.0, not as a perfect fit.
double mismatch(const Ink& a, const Ink& b) {
    int differing = 0, either = 0;
    for (int y = 0; y < std::max(a.height, b.height); ++y)
        for (int x = 0; x < std::max(a.width, b.width); ++x) {
            const bool p = a.at(x, y), q = b.at(x, y);
            differing += p != q;
            either += p || q;
        }
    return either == 0 ? 1.0 : static_cast<double>(differing) / either;
}

// The game writes in Tahoma where it is installed and in DejaVu Sans elsewhere.
QFont gameFont(int pixels) {
    QFont font(QFontDatabase::families().contains(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma")
                                                                            : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QRect swatch(int level) {
    return {232 + 200 * (level - 1), 640, 193, 33};
}

QRect exposureButton(int secs) {
    // secs is even, from 2 to 12: 2 gives x = 100 and 12 gives x = 250.
    return {100 + 30 * (secs / 2 - 1), 3, 25, 25};
}

QRect sticker(int k) {
    return {8 + 48 * (k - 1), 720, 41, 41};
}

QRect slot(int k) {
    // k must be 1..12, since the array index is not checked.
    return {kSlotTopLeft[static_cast<std::size_t>(k - 1)], QSize(200, 200)};
}

// The area is first clipped to the screenshot and the share refers to what remains; nothing left
// gives 0. The comparison includes the alpha byte, so colours must be opaque, as the constants in
// the header are.
double shareOf(const QImage& screen, QRect area, QRgb colour) {
    area &= screen.rect();
    if (area.isEmpty()) return 0;
    int same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) same += screen.pixel(x, y) == colour;
    return static_cast<double>(same) / (area.width() * area.height());
}

// Not the opposite of gone(): a box that is, say, 70 percent green is neither shown nor gone.
bool shown(const QImage& screen, QRect area) {
    return shareOtherThan(screen, area, kGreen) > 0.5;
}

bool gone(const QImage& screen, QRect area) {
    return shareOf(screen, area, kGreen) == 1.0;
}

// Tries every second pixel of the picture and keeps the one with the largest distance to the
// nearest edge, the first of equals. Slot 1 spans 24..223 by 72..271 and gives (124, 172), 99
// pixels from its right and bottom edges.
QPoint slotPoint(int k) {
    // Distance of a point to the nearest edge of its own picture or of a later slot's box (201 × 201).
    QPoint best;
    // Below any real distance, so the first point tried is always taken.
    int bestDistance = -1;
    const QRect own = slot(k);
    for (int y = own.top(); y <= own.bottom(); y += 2)
        for (int x = own.left(); x <= own.right(); x += 2) {
            int distance = std::min({x - own.left(), own.right() - x, y - own.top(), own.bottom() - y});
            for (int later = k + 1; later <= 12 && distance > 0; ++later) {
                const QRect box(slot(later).topLeft(), QSize(201, 201));
                if (box.contains(x, y))
                    distance = 0;
                else {
                    // Zero on an axis where the point lies within the box's span; the larger of dx
                    // and dy is then the distance to the box.
                    const int dx = std::max({box.left() - x, 0, x - box.right()});
                    const int dy = std::max({box.top() - y, 0, y - box.bottom()});
                    distance = std::min(distance, std::max(dx, dy));
                }
            }
            if (distance > bestDistance) {
                bestDistance = distance;
                best = {x, y};
            }
        }
    return best;
}

QList<QRgb> slotColours(const QImage& screen) {
    QList<QRgb> colours;
    for (int k = 1; k <= 12; ++k) colours << screen.pixel(slotPoint(k));
    return colours;
}

// Checks the middle of each outline edge and the whole inside. For j = 1 the edges are at x = 340
// and 389, y = 2 and 51, and the inside is 48 pixels square from (341, 3).
bool progressBoxFilled(const QImage& screen, int j) {
    const int left = 290 + 50 * j, right = 339 + 50 * j; // the right and bottom edges are 340 + 50j and 52
    return screen.pixel(left, 27) == kRed && screen.pixel(right, 27) == kRed &&
           screen.pixel(left + 25, 2) == kRed && screen.pixel(left + 25, 51) == kRed &&
           shareOf(screen, QRect(left + 1, 3, 48, 48), kYellow) == 1.0;
}

bool progressBoxEmpty(const QImage& screen, int j) {
    const int left = 290 + 50 * j;
    return screen.pixel(left + 25, 2) == kSilver && screen.pixel(left + 25, 51) == kSilver &&
           shareOf(screen, QRect(left + 1, 3, 48, 48), kGreen) == 1.0;
}

QFont wordFont() {
    return gameFont(96);
}

QFont scoreFont() {
    return gameFont(64);
}

// Returns the best candidate however poor its fit, so callers must judge mismatch and nextBest
// themselves. Equal fits keep the earlier candidate, and with a single candidate nextBest stays at
// the largest double.
std::optional<Reading> readText(const QImage& screen, QRect area, const std::function<bool(QRgb)>& isInk,
                                const QFont& font, const QStringList& candidates) {
    const Ink seen = inkIn(screen, area, isInk);
    if (seen.width == 0 || candidates.isEmpty()) return std::nullopt;
    Reading reading{QString(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const QString& candidate : candidates) {
        const double m = mismatch(seen, drawn(candidate, font));
        if (m < reading.mismatch) {
            // The former best becomes the runner-up: mismatches 0.4, 0.1, 0.3 set nextBest to 0.4
            // here and then to 0.3 below.
            reading.nextBest = reading.mismatch;
            reading.mismatch = m;
            reading.text = candidate;
        } else {
            reading.nextBest = std::min(reading.nextBest, m);
        }
    }
    return reading;
}

std::optional<Reading> readOneWord(const QImage& screen, const QStringList& candidates) {
    // Inside the box's frame: dark text on the white face, which must be there.
    const QRect face = kOneWordBox.adjusted(4, 4, -4, -4);
    if (shareOf(screen, face, qRgb(255, 255, 255)) < 0.5) return std::nullopt;
    return readText(
        screen, face,
        [](QRgb c) {
            // All three channels must be dark, so a strongly coloured pixel is not taken for text.
            return std::max({qRed(c), qGreen(c), qBlue(c)}) < 128;
        },
        wordFont(), candidates);
}

std::optional<int> readScore(const QImage& screen) {
    // The label's size varies with its number, so it is measured by following yellow along row 1
    // and down the label's second column until another colour or the screen's edge.
    int width = 0, height = 0;
    while (kScoreLabel.x() + width < screen.width() && screen.pixel(kScoreLabel.x() + width, 1) == kYellow)
        ++width;
    while (height < screen.height() && screen.pixel(kScoreLabel.x() + 1, height) == kYellow) ++height;
    if (width < 10 || height < 10) return std::nullopt;
    QStringList candidates;
    // Only scores from 0 to 40 can be recognised. The spaces leave no ink, and trimmed() removes
    // them before the number is read.
    for (int n = 0; n <= 40; ++n) candidates << QStringLiteral(" %1 ").arg(n);
    const auto reading = readText(
        screen, QRect(kScoreLabel, QSize(width, height)),
        [](QRgb c) { return qRed(c) > 128 && qGreen(c) < 128 && qBlue(c) < 128; }, scoreFont(), candidates);
    if (!reading || reading->mismatch > 0.2) return std::nullopt;
    return reading->text.trimmed().toInt();
}

std::optional<QString> readAutoButton(const QImage& screen) {
    if (!shown(screen, kAutoButton)) return std::nullopt;
    QStringList candidates{QStringLiteral("Авто")};
    for (int n = 1; n <= 12; ++n) candidates << QStringLiteral("Авто %1").arg(n);
    QFont font = gameFont(16); // the exposure buttons' type, not bold
    font.setBold(false);
    // Inside the button's edge: its dark text on the light face.
    const auto reading = readText(
        screen, kAutoButton.adjusted(3, 3, -3, -3),
        [](QRgb c) {
            return std::max({qRed(c), qGreen(c), qBlue(c)}) < 100;
        },
        font, candidates);
    // The captions differ in a digit or two only: a clear best is what tells them apart.
    if (!reading || reading->mismatch > 0.25 || reading->nextBest < reading->mismatch + 0.05)
        return std::nullopt;
    // With a best of 0.10, a runner-up at 0.13 is too close and gives nullopt, while one at 0.16
    // lets the caption through.
    return reading->text;
}

} // namespace e2e::screen
