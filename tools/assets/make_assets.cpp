// Draws the window's built-in pictures and their resource list:
//
//   make_assets OUTPUT_FOLDER
//
// writes the five JPEG pictures (profiles, start, next, congratulation card), the twelve
// placeholder photographs of the board and the stickers as 16-bit 5-5-5 bitmaps, and
// assets.qrc;
//
//   make_assets --icons ICON_THEME_FOLDER
//
// writes the program's icon for the desktop menu, cut from the girl's medallion, as PNGs;
//
//   make_assets --windows-icon FILE.ico
//
// writes the same icon as the Windows edition's icon file (16, 24, 32, 48 and 256 pixels).
// The output is committed, so building the game never needs this program.
// Faces and hands are glyphs of the colour emoji font "Noto Color Emoji" (SIL OFL 1.1);
// everything else is drawn here. The same machine gives the same bytes on every run.
#include "bmp555.h"
#include "emoji_glyph.h"
#include "headless_setup.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const QColor kWindowGreen(0, 128, 0);
const QString kTextFamily = QStringLiteral("DejaVu Sans");

// Emoji, written as code points so the source stays plain ASCII.
QString emoji(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}
constexpr char32_t kThumbsUp = 0x1F44D;
constexpr char32_t kPointRight = 0x1F449;
constexpr char32_t kLaughing = 0x1F606;   // grinning, eyes shut
constexpr char32_t kBigGrin = 0x1F604;    // grinning, smiling eyes
constexpr char32_t kSmileBlush = 0x1F60A; // smiling, rosy cheeks
constexpr char32_t kPartyPopper = 0x1F389;
constexpr char32_t kConfettiBall = 0x1F38A;

// Twenty different smiling faces for the stickers, in sticker order.
constexpr std::array<char32_t, 20> kStickerFaces = {
    0x1F600, // grinning
    0x1F60A, // smiling, rosy cheeks
    0x1F603, // grinning, big eyes
    0x1F60E, // sunglasses
    0x1F604, // grinning, smiling eyes
    0x1F642, // slightly smiling
    0x1F929, // star-struck
    0x1F609, // winking
    0x1F60B, // savouring food
    0x1F60D, // heart eyes
    0x1F601, // beaming
    0x1F607, // halo
    0x1F917, // hugging
    0x1F973, // party hat
    0x1F61C, // winking with tongue
    0x1F970, // with hearts
    0x1F920, // cowboy hat
    0x1F63A, // grinning cat
    0x1F638, // grinning cat, smiling eyes
    0x1F606, // grinning, eyes shut
};

// The sticker boxes 21 to 27 repeat these stickers (numbered from 1).
constexpr std::array<int, 7> kRepeatedStickers = {1, 7, 11, 18, 4, 2, 19};

// A small fixed pseudo-random sequence, so that scattered things land in the same places on
// every run and every machine.
class Sequence {
  public:
    explicit Sequence(quint32 seed) : state_(seed) {}
    double next() { // in [0, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

  private:
    quint32 state_;
};

QImage canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// ---- emoji -------------------------------------------------------------------------------

// One emoji glyph at the font's own bitmap size, cut to its visible pixels.
QImage emojiGlyph(char32_t codePoint) {
    QString error;
    QImage glyph = vext::tools::emojiGlyph(emoji(codePoint), 109, &error);
    if (glyph.isNull()) throw std::runtime_error(error.toStdString());
    return glyph;
}

// Draws an emoji as large as fits into box, centred, optionally mirrored left to right.
// Shrinking with area averaging keeps small faces crisp.
void drawEmoji(QPainter& p, const QRectF& box, char32_t codePoint, bool mirrored = false) {
    QImage glyph = emojiGlyph(codePoint);
    if (mirrored) glyph = glyph.mirrored(true, false);
    const QSize size = glyph.size().scaled(box.size().toSize(), Qt::KeepAspectRatio);
    const QImage scaled = glyph.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPointF topLeft(box.center().x() - size.width() / 2.0, box.center().y() - size.height() / 2.0);
    p.drawImage(QPointF(std::round(topLeft.x()), std::round(topLeft.y())), scaled);
}

// ---- text --------------------------------------------------------------------------------

// Bold text as large as fits into box, centred, filled with fill and edged with outline.
void drawCaption(QPainter& p, const QRectF& box, const QString& text, const QBrush& fill,
                 const QColor& outline, qreal outlineWidth) {
    QFont font(kTextFamily);
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal scale = std::min((box.width() - outlineWidth) / bounds.width(),
                                 (box.height() - outlineWidth) / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath placed = t.map(path);
    p.save();
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(placed);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(placed);
    p.restore();
}

// A bright card with a golden edge, its corners in the window's green.
void drawCard(QPainter& p, const QRectF& rect, const QColor& centre, const QColor& edge, qreal radius) {
    QRadialGradient gradient(rect.center(), std::max(rect.width(), rect.height()) * 0.7);
    gradient.setColorAt(0, centre);
    gradient.setColorAt(1, edge);
    p.setPen(QPen(QColor(230, 170, 20), 4));
    p.setBrush(gradient);
    p.drawRoundedRect(rect.adjusted(2, 2, -2, -2), radius, radius);
}

// ---- profile pictures --------------------------------------------------------------------

// The golden ring; the figure goes inside. Around it the picture stays the window's own green,
// so the medallion sits on the screen with no square around it.
void drawRing(QPainter& p, QPointF centre, qreal radius) {
    QRadialGradient inside(centre - QPointF(0, radius * 0.3), radius);
    inside.setColorAt(0, QColor(255, 252, 225));
    inside.setColorAt(1, QColor(190, 230, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(inside);
    p.drawEllipse(centre, radius, radius);

    QLinearGradient gold(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    gold.setColorAt(0.0, QColor(255, 236, 140));
    gold.setColorAt(0.35, QColor(240, 180, 20));
    gold.setColorAt(0.6, QColor(255, 220, 90));
    gold.setColorAt(1.0, QColor(190, 130, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 90, 0), 15));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QBrush(gold), 12));
    p.drawEllipse(centre, radius, radius);

    // a few sparkles on the ring
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240));
    for (const qreal angle : {-2.3, -0.4, 1.9}) {
        const QPointF c = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        QPainterPath star;
        star.moveTo(c + QPointF(0, -7));
        star.quadTo(c, c + QPointF(7, 0));
        star.quadTo(c, c + QPointF(0, 7));
        star.quadTo(c, c + QPointF(-7, 0));
        star.quadTo(c, c + QPointF(0, -7));
        p.drawPath(star);
    }
}

void limb(QPainterPath& path, QPointF from, QPointF to, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    path = path.united(stroker.createStroke(line));
}

void circle(QPainterPath& path, QPointF centre, qreal rx, qreal ry) {
    QPainterPath c;
    c.addEllipse(centre, rx, ry);
    path = path.united(c);
}

const QColor kSilhouette(35, 45, 95);

// The girl's medallion is drawn on a 198 x 190 canvas around this centre; the program's icon is cut
// from the same drawing.
const QPointF kGirlCentre(99, 95);
constexpr qreal kRingRadius = 84;

void drawGirl(QPainter& p) {
    const qreal cx = kGirlCentre.x();
    drawRing(p, kGirlCentre, kRingRadius);

    QPainterPath girl;
    circle(girl, {cx, 60}, 20, 21);     // head
    circle(girl, {cx - 27, 66}, 9, 15); // pigtails
    circle(girl, {cx + 27, 66}, 9, 15);
    limb(girl, {cx, 76}, {cx, 88}, 11); // neck
    QPainterPath dress;
    dress.moveTo(cx - 16, 86);
    dress.lineTo(cx + 16, 86);
    dress.lineTo(cx + 13, 110);
    dress.lineTo(cx + 38, 140);
    dress.quadTo(cx, 148, cx - 38, 140);
    dress.lineTo(cx - 13, 110);
    dress.closeSubpath();
    girl = girl.united(dress);
    limb(girl, {cx - 14, 90}, {cx - 36, 122}, 9); // arm down
    limb(girl, {cx + 14, 90}, {cx + 44, 72}, 9);  // arm waving
    circle(girl, {cx - 37, 124}, 6, 6);
    circle(girl, {cx + 46, 69}, 6, 6);
    limb(girl, {cx - 11, 140}, {cx - 12, 162}, 9); // legs
    limb(girl, {cx + 11, 140}, {cx + 12, 162}, 9);
    circle(girl, {cx - 16, 165}, 9, 5); // shoes
    circle(girl, {cx + 16, 165}, 9, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kSilhouette);
    p.drawPath(girl);

    // pink bows on the pigtails
    p.setBrush(QColor(255, 90, 160));
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF knot(cx + side * 22, 50);
        QPainterPath bow;
        bow.moveTo(knot);
        bow.lineTo(knot + QPointF(-8, -7));
        bow.lineTo(knot + QPointF(-8, 7));
        bow.closeSubpath();
        bow.moveTo(knot);
        bow.lineTo(knot + QPointF(8, -7));
        bow.lineTo(knot + QPointF(8, 7));
        bow.closeSubpath();
        p.drawPath(QTransform()
                       .translate(knot.x(), knot.y())
                       .rotate(side * 35)
                       .translate(-knot.x(), -knot.y())
                       .map(bow));
        p.drawEllipse(knot, 3, 3);
    }
}

QImage girlPicture() {
    QImage image = canvas(198, 190, kWindowGreen);
    QPainter p(&image);
    smooth(p);
    drawGirl(p);
    return image;
}

// The program's icon: the girl's medallion alone, round on a transparent ground, drawn afresh at
// each size so that the small ones stay sharp.
QImage iconPicture(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    smooth(p);
    const qreal outerRadius = kRingRadius + 7.5; // the ring's dark edge is 15 wide
    const qreal half = size / 2.0;
    p.translate(half, half);
    p.scale(half / outerRadius, half / outerRadius);
    p.translate(-kGirlCentre);
    drawGirl(p);
    p.end();

    // Only the disc inside the ring's outer edge stays; the green field around it goes.
    QImage disc(size, size, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainter d(&disc);
    smooth(d);
    d.setPen(Qt::NoPen);
    d.setBrush(Qt::black);
    d.drawEllipse(QPointF(half, half), half, half);
    d.end();
    QPainter cut(&image);
    cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    cut.drawImage(0, 0, disc);
    return image;
}

QImage boyPicture() {
    QImage image = canvas(195, 190, kWindowGreen);
    QPainter p(&image);
    smooth(p);
    const qreal cx = 97.5;
    drawRing(p, QPointF(cx, 95), 84);

    QPainterPath boy;
    circle(boy, {cx, 60}, 20, 21); // head
    QPainterPath hair;             // short hair with a tuft on top
    hair.moveTo(cx - 21, 58);
    hair.quadTo(cx - 22, 36, cx, 37);
    hair.quadTo(cx + 6, 30, cx + 10, 34);
    hair.quadTo(cx + 23, 40, cx + 21, 58);
    hair.closeSubpath();
    boy = boy.united(hair);
    limb(boy, {cx, 76}, {cx, 88}, 12); // neck
    QPainterPath shirt;
    shirt.moveTo(cx - 20, 86);
    shirt.lineTo(cx + 20, 86);
    shirt.lineTo(cx + 17, 124);
    shirt.lineTo(cx - 17, 124);
    shirt.closeSubpath();
    boy = boy.united(shirt);
    limb(boy, {cx - 18, 91}, {cx - 38, 64}, 10);  // arm waving
    limb(boy, {cx + 18, 91}, {cx + 36, 124}, 10); // arm down
    circle(boy, {cx - 39, 60}, 6.5, 6.5);
    circle(boy, {cx + 37, 126}, 6.5, 6.5);
    limb(boy, {cx - 9, 122}, {cx - 11, 160}, 13); // trouser legs
    limb(boy, {cx + 9, 122}, {cx + 11, 160}, 13);
    circle(boy, {cx - 15, 164}, 10, 5.5); // shoes
    circle(boy, {cx + 15, 164}, 10, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kSilhouette);
    p.drawPath(boy);

    // a bright cap peak would hide the face; a star on the shirt instead
    p.setBrush(QColor(255, 200, 40));
    QPainterPath star;
    const QPointF c(cx, 104);
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? 8.5 : 3.6;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.drawPath(star);
    return image;
}

// ---- start, next and congratulation pictures ---------------------------------------------

// The start and next pictures stand at the screen's top edge: their cards begin this far down,
// so the rounded top shows whole on green.
constexpr int kCardTopMargin = 6;

QImage startPicture() {
    QImage image = canvas(150, 188, kWindowGreen);
    QPainter p(&image);
    smooth(p);
    const int top = kCardTopMargin;
    drawCard(p, QRectF(0, top, 150, 188 - top), QColor(248, 255, 240), QColor(170, 230, 150), 18);
    drawEmoji(p, QRectF(14, top + 8, 100, 100), kBigGrin);
    drawEmoji(p, QRectF(82, top + 54, 60, 60), kThumbsUp);
    drawCaption(p, QRectF(10, top + 122, 130, 46), QStringLiteral("Вперёд!"), QColor(220, 30, 30), Qt::white,
                5);
    return image;
}

QImage nextPicture() {
    QImage image = canvas(150, 191, kWindowGreen);
    QPainter p(&image);
    smooth(p);
    const int top = kCardTopMargin;
    drawCard(p, QRectF(0, top, 150, 191 - top), QColor(240, 250, 255), QColor(150, 210, 255), 18);
    drawEmoji(p, QRectF(8, top + 12, 94, 94), kSmileBlush);
    drawEmoji(p, QRectF(88, top + 54, 56, 56), kPointRight);
    drawCaption(p, QRectF(12, top + 124, 126, 48), QStringLiteral("Далее"), QColor(20, 80, 200), Qt::white,
                5);
    return image;
}

void drawBalloon(QPainter& p, QPointF centre, qreal radius, const QColor& colour, QPointF stringEnd) {
    p.save();
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF knot = centre + QPointF(0, radius * 1.2);
    QPainterPath string;
    string.moveTo(knot);
    const QPointF mid = (knot + stringEnd) / 2;
    string.cubicTo(mid + QPointF(-12, 0), mid + QPointF(12, 0), stringEnd);
    p.drawPath(string);

    QRadialGradient shine(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.4);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(0.35, colour);
    shine.setColorAt(1, colour.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius * 1.2);
    QPainterPath tie;
    tie.moveTo(knot + QPointF(0, -2));
    tie.lineTo(knot + QPointF(-5, 6));
    tie.lineTo(knot + QPointF(5, 6));
    tie.closeSubpath();
    p.setBrush(colour.darker(130));
    p.drawPath(tie);
    p.restore();
}

void drawRibbon(QPainter& p, QPointF start, QPointF step, int waves, qreal amplitude, const QColor& colour) {
    QPainterPath ribbon;
    ribbon.moveTo(start);
    const QPointF normal(-step.y(), step.x());
    const qreal length = std::hypot(normal.x(), normal.y());
    const QPointF n = normal / length * amplitude;
    QPointF at = start;
    for (int i = 0; i < waves; ++i) {
        const QPointF sign = (i % 2 == 0) ? n : -n;
        ribbon.cubicTo(at + step * 0.25 + sign, at + step * 0.75 + sign, at + step);
        at += step;
    }
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(140), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ribbon);
    p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ribbon);
    p.restore();
}

QImage congratulationPicture() {
    // The card's box shows 665 of the picture's 668 columns: the card is laid out in those, with
    // one to spare, so that even its frame's soft edge stays inside the box.
    const int w = 664, h = 452;
    QImage image = canvas(668, h, kWindowGreen);
    QPainter p(&image);
    smooth(p);

    QRadialGradient sky(QPointF(w / 2.0, h * 0.55), w * 0.65);
    sky.setColorAt(0, QColor(255, 255, 230));
    sky.setColorAt(0.6, QColor(255, 236, 170));
    sky.setColorAt(1, QColor(255, 190, 120));
    QPainterPath card;
    card.addRoundedRect(QRectF(4, 4, w - 8, h - 8), 28, 28);
    p.fillPath(card, sky);
    p.setClipPath(card);

    // rays behind the face
    const QPointF faceCentre(w / 2.0, 290);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 120, 150));
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * 2 * M_PI / 16;
        QPainterPath ray;
        ray.moveTo(faceCentre);
        ray.lineTo(faceCentre + QPointF(std::cos(a - 0.09), std::sin(a - 0.09)) * 240);
        ray.lineTo(faceCentre + QPointF(std::cos(a + 0.09), std::sin(a + 0.09)) * 240);
        ray.closeSubpath();
        p.drawPath(ray);
    }

    // confetti
    Sequence random(2024);
    const std::array<QColor, 6> colours = {QColor(230, 40, 60), QColor(40, 120, 230), QColor(40, 180, 70),
                                           QColor(250, 160, 0), QColor(160, 60, 200), QColor(255, 90, 170)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(random.between(20, w - 20), random.between(20, h - 20));
        const QColor colour = colours[static_cast<size_t>(random.next() * colours.size())];
        const qreal angle = random.between(0, 180);
        p.save();
        p.translate(at);
        p.rotate(angle);
        p.setBrush(colour);
        p.drawRect(QRectF(-5, -2.5, 10, 5));
        p.restore();
    }

    // paper ribbons across the top corners and along the bottom
    drawRibbon(p, {20, 120}, {30, -24}, 5, 10, colours[0]);
    drawRibbon(p, {30, 160}, {34, -30}, 5, 9, colours[1]);
    drawRibbon(p, {w - 20.0, 120}, {-30, -24}, 5, 10, colours[3]);
    drawRibbon(p, {w - 30.0, 160}, {-34, -30}, 5, 9, colours[4]);
    drawRibbon(p, {170, h - 22.0}, {41, 0}, 8, 8, colours[5]);

    // balloons on both sides
    drawBalloon(p, {70, 230}, 34, colours[0], {100, 400});
    drawBalloon(p, {140, 270}, 30, colours[1], {110, 410});
    drawBalloon(p, {60, 330}, 26, colours[2], {100, 415});
    drawBalloon(p, {w - 70.0, 230}, 34, colours[3], {w - 100.0, 400});
    drawBalloon(p, {w - 140.0, 270}, 30, colours[4], {w - 110.0, 410});
    drawBalloon(p, {w - 60.0, 330}, 26, colours[5], {w - 100.0, 415});

    // the laughing face with both thumbs up
    drawEmoji(p, QRectF(faceCentre.x() - 95, faceCentre.y() - 95, 190, 190), kLaughing);
    drawEmoji(p, QRectF(faceCentre.x() - 185, faceCentre.y() - 30, 100, 100), kThumbsUp, true);
    drawEmoji(p, QRectF(faceCentre.x() + 85, faceCentre.y() - 30, 100, 100), kThumbsUp);
    drawEmoji(p, QRectF(18, h - 84.0, 66, 66), kPartyPopper, true);
    drawEmoji(p, QRectF(w - 84.0, h - 84.0, 66, 66), kPartyPopper);
    drawEmoji(p, QRectF(w / 2.0 - 20, 10, 40, 40), kConfettiBall);

    // the greeting, each letter in its own colour
    const QString greeting = QStringLiteral("Поздравляем!");
    QFont font(kTextFamily);
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath whole;
    whole.addText(0, 0, font, greeting);
    const QRectF bounds = whole.boundingRect();
    const QRectF box(30, 52, w - 60, 96);
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    p.setPen(QPen(QColor(120, 40, 0), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(t.map(whole));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t.map(whole));
    const QFontMetricsF metrics(font);
    qreal x = 0;
    p.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < greeting.size(); ++i) {
        QPainterPath letter;
        letter.addText(x, 0, font, greeting.mid(i, 1));
        p.setBrush(colours[static_cast<size_t>(i) % colours.size()]);
        p.drawPath(t.map(letter));
        x = metrics.horizontalAdvance(greeting.left(i + 1));
    }

    // the golden frame over everything
    p.setClipping(false);
    p.setPen(QPen(QColor(230, 160, 20), 8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    return image;
}

// ---- stickers ----------------------------------------------------------------------------

const std::array<QColor, 10> kStickerColours = {
    QColor(60, 140, 255), QColor(255, 80, 150), QColor(160, 90, 230), QColor(0, 190, 200),
    QColor(255, 120, 40), QColor(90, 200, 90),  QColor(240, 60, 60),  QColor(40, 90, 200),
    QColor(200, 60, 200), QColor(0, 160, 130),
};

QImage stickerPicture(int number) {
    QImage image = canvas(41, 41, kWindowGreen);
    QPainter p(&image);
    smooth(p);
    const QColor colour = kStickerColours[static_cast<size_t>(number - 1) % kStickerColours.size()];
    QRadialGradient disc(QPointF(15, 13), 30);
    disc.setColorAt(0, colour.lighter(160));
    disc.setColorAt(1, colour);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(disc);
    p.drawEllipse(QRectF(1, 1, 39, 39));
    drawEmoji(p, QRectF(4, 4, 33, 33), kStickerFaces[static_cast<size_t>(number - 1)]);
    return image;
}

// The last sticker's bitmap is 73 pixels wide but its box shows only the left 65: everything is
// drawn inside them and the rest stays green.
constexpr int kLastStickerShownWidth = 65;

QImage lastStickerPicture() {
    QImage image = canvas(73, 41, kWindowGreen);
    QPainter p(&image);
    smooth(p);
    const qreal w = kLastStickerShownWidth;
    QLinearGradient band(0, 0, 0, 41);
    band.setColorAt(0, QColor(120, 90, 240));
    band.setColorAt(1, QColor(230, 50, 150));
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(band);
    p.drawRoundedRect(QRectF(1, 1, w - 2, 39), 19, 19); // the white edge ends at column 64
    drawEmoji(p, QRectF(w / 2 - 17, 3, 34, 34), kLaughing);
    drawEmoji(p, QRectF(3, 11, 18, 18), kThumbsUp, true);
    drawEmoji(p, QRectF(w - 21, 11, 18, 18), kThumbsUp);
    return image;
}

// ---- placeholder photographs -------------------------------------------------------------

QLinearGradient vertical(int height, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void hill(QPainter& p, qreal baseY, qreal amplitude, qreal phase, const QBrush& brush) {
    QPainterPath path;
    path.moveTo(0, 200);
    for (int x = 0; x <= 200; x += 4)
        path.lineTo(x, baseY + amplitude * std::sin(x / 200.0 * 2 * M_PI + phase));
    path.lineTo(200, 200);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
}

void sun(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient glow(centre, radius * 2);
    glow.setColorAt(0, colour);
    glow.setColorAt(0.5, colour);
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2, radius * 2);
}

QImage photograph(int number) {
    QImage image = canvas(200, 200, Qt::white);
    QPainter p(&image);
    smooth(p);
    Sequence random(static_cast<quint32>(number * 7919));
    const QRect all(0, 0, 200, 200);
    switch (number) {
    case 1: // meadow under a summer sky
        p.fillRect(all, vertical(200, QColor(120, 190, 255), QColor(220, 240, 255)));
        sun(p, {150, 50}, 18, QColor(255, 230, 90));
        hill(p, 130, 12, 0.5, QColor(120, 200, 90));
        hill(p, 155, 10, 2.0, QColor(70, 160, 60));
        break;
    case 2: // sea
        p.fillRect(all, vertical(200, QColor(150, 210, 255), QColor(240, 250, 255)));
        sun(p, {60, 60}, 16, QColor(255, 240, 150));
        p.fillRect(QRect(0, 110, 200, 90), vertical(200, QColor(40, 130, 200), QColor(20, 70, 150)));
        p.setPen(QPen(QColor(220, 240, 255), 2));
        for (int row = 0; row < 5; ++row) {
            for (int x = -10 + row * 9 % 30; x < 200; x += 30) {
                p.drawArc(QRectF(x, 120 + row * 16, 20, 8), 0, 180 * 16);
            }
        }
        break;
    case 3: // mountains
        p.fillRect(all, vertical(200, QColor(170, 200, 240), QColor(235, 240, 250)));
        for (const auto& [peak, height, colour] : {std::tuple{60.0, 60.0, QColor(120, 130, 160)},
                                                   std::tuple{140.0, 40.0, QColor(100, 110, 140)}}) {
            QPainterPath m;
            m.moveTo(peak - 100, 170);
            m.lineTo(peak, height);
            m.lineTo(peak + 100, 170);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPath(m);
            QPainterPath snow;
            snow.moveTo(peak - 22, height + 22);
            snow.lineTo(peak, height);
            snow.lineTo(peak + 22, height + 22);
            snow.lineTo(peak + 8, height + 16);
            snow.lineTo(peak - 6, height + 24);
            snow.closeSubpath();
            p.setBrush(Qt::white);
            p.drawPath(snow);
        }
        hill(p, 170, 6, 1.0, QColor(90, 160, 80));
        break;
    case 4: // sunset
        p.fillRect(all, vertical(200, QColor(255, 140, 90), QColor(255, 220, 140)));
        sun(p, {100, 130}, 26, QColor(255, 250, 200));
        hill(p, 150, 14, 3.0, QColor(110, 60, 90));
        hill(p, 170, 10, 1.0, QColor(70, 40, 70));
        break;
    case 5: // night with stars
        p.fillRect(all, vertical(200, QColor(20, 30, 80), QColor(60, 70, 140)));
        p.setPen(Qt::NoPen);
        {
            QPainterPath moon, shadow;
            moon.addEllipse(QPointF(150, 50), 22, 22);
            shadow.addEllipse(QPointF(160, 44), 20, 20);
            p.setBrush(QColor(255, 250, 210));
            p.drawPath(moon.subtracted(shadow));
        }
        p.setBrush(QColor(255, 255, 220));
        for (int i = 0; i < 40; ++i) {
            const qreal r = random.between(0.8, 2.0);
            p.drawEllipse(QPointF(random.between(5, 195), random.between(5, 160)), r, r);
        }
        hill(p, 175, 8, 0.0, QColor(20, 50, 40));
        break;
    case 6: // polka dots
        p.fillRect(all, QColor(255, 240, 245));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 200));
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) p.drawEllipse(QPointF(x * 25 + (y % 2) * 12.5, y * 25), 7, 7);
        }
        break;
    case 7: // diagonal stripes
        p.fillRect(all, QColor(230, 245, 255));
        p.setPen(QPen(QColor(170, 215, 250), 12));
        for (int k = -200; k < 400; k += 30) p.drawLine(k, 0, k + 200, 200);
        break;
    case 8: // soft chequers
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                p.fillRect(QRect(x * 25, y * 25, 25, 25),
                           (x + y) % 2 ? QColor(255, 245, 200) : QColor(255, 225, 150));
            }
        }
        break;
    case 9: { // rainbow
        p.fillRect(all, vertical(200, QColor(140, 200, 255), QColor(230, 245, 255)));
        const std::array<QColor, 6> bands = {QColor(240, 70, 70),  QColor(255, 160, 50),
                                             QColor(255, 230, 80), QColor(100, 200, 90),
                                             QColor(80, 150, 240), QColor(150, 100, 220)};
        p.setBrush(Qt::NoBrush);
        for (size_t i = 0; i < bands.size(); ++i) {
            p.setPen(QPen(bands[i], 9, Qt::SolidLine, Qt::FlatCap));
            const qreal r = 90 - static_cast<qreal>(i) * 9;
            p.drawArc(QRectF(100 - r, 170 - r, 2 * r, 2 * r), 0, 180 * 16);
        }
        hill(p, 172, 5, 0.0, QColor(110, 190, 90));
        break;
    }
    case 10: // field of flowers
        p.fillRect(all, vertical(200, QColor(150, 210, 110), QColor(80, 160, 70)));
        for (int i = 0; i < 30; ++i) {
            const QPointF c(random.between(10, 190), random.between(10, 190));
            const QColor petals = std::array{QColor(255, 255, 255), QColor(255, 180, 210),
                                             QColor(255, 230, 90)}[static_cast<size_t>(random.next() * 3)];
            p.setPen(Qt::NoPen);
            p.setBrush(petals);
            for (int k = 0; k < 5; ++k) {
                const qreal a = k * 2 * M_PI / 5;
                p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 4, 3.2, 3.2);
            }
            p.setBrush(QColor(250, 190, 30));
            p.drawEllipse(c, 2.5, 2.5);
        }
        break;
    case 11: // bubbles
        p.fillRect(all, vertical(200, QColor(120, 220, 220), QColor(40, 150, 180)));
        p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        p.setBrush(QColor(255, 255, 255, 50));
        for (int i = 0; i < 18; ++i) {
            const qreal r = random.between(5, 18);
            p.drawEllipse(QPointF(random.between(10, 190), random.between(10, 190)), r, r);
        }
        break;
    default: // clouds
        p.fillRect(all, vertical(200, QColor(90, 170, 250), QColor(190, 225, 255)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 235));
        for (const QPointF c : {QPointF(55, 60), QPointF(140, 110), QPointF(70, 160)}) {
            p.drawEllipse(c, 30, 16);
            p.drawEllipse(c + QPointF(-18, 4), 18, 12);
            p.drawEllipse(c + QPointF(20, 3), 20, 13);
            p.drawEllipse(c + QPointF(2, -10), 18, 14);
        }
        break;
    }
    return image;
}

// ---- writing -----------------------------------------------------------------------------

// Adds an ordered dither of less than one 5-bit step, so that smooth gradients keep their look
// in the 5-5-5 bitmaps instead of breaking into bands.
QImage ditheredFor555(const QImage& source) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int offset = kBayer[y % 4][x % 4] / 2; // 0..7, one step is 8
            const auto add = [offset](int v) { return std::min(255, v + offset); };
            line[x] = qRgb(add(qRed(line[x])), add(qGreen(line[x])), add(qBlue(line[x])));
        }
    }
    return image;
}

void writeBitmap(const QImage& image, const QDir& folder, const QString& name) {
    QString error;
    if (!vext::tools::writeBmp555(ditheredFor555(image), folder.filePath(name), &error))
        throw std::runtime_error((name + QStringLiteral(": ") + error).toStdString());
}

void writeJpeg(const QImage& image, const QDir& folder, const QString& name, bool progressive, int quality) {
    QImageWriter writer(folder.filePath(name), "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error((name + QStringLiteral(": ") + writer.errorString()).toStdString());
}

void writeResourceList(const QDir& folder, const QStringList& files) {
    QSaveFile file(folder.filePath(QStringLiteral("assets.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error(("assets.qrc: " + file.errorString()).toStdString());
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<!-- Written by tools/assets/make_assets: the window's built-in pictures. -->\n"
        << "<RCC version=\"1.0\">\n<qresource prefix=\"/assets\">\n";
    for (const QString& name : files) out << "    <file>" << name << "</file>\n";
    for (size_t i = 0; i < kRepeatedStickers.size(); ++i) {
        out << "    <file alias=\"imgS" << (21 + static_cast<int>(i)) << ".bmp\">imgS" << kRepeatedStickers[i]
            << ".bmp</file>\n";
    }
    out << "</qresource>\n</RCC>\n";
    out.flush();
    if (!file.commit()) throw std::runtime_error(("assets.qrc: " + file.errorString()).toStdString());
}

void makeAll(const QDir& folder) {
    if (!QFontDatabase::families().contains(vext::tools::kEmojiFamily)) {
        throw std::runtime_error(
            QStringLiteral("the colour emoji font \"%1\" is not installed (Debian: fonts-noto-color-emoji)")
                .arg(vext::tools::kEmojiFamily)
                .toStdString());
    }
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        throw std::runtime_error("Qt cannot write JPEG: its image plugin imageformats/libqjpeg is missing");

    QStringList files;
    const auto jpeg = [&](const QImage& image, const QString& name, bool progressive, int quality) {
        writeJpeg(image, folder, name, progressive, quality);
        files << name;
    };
    const auto bitmap = [&](const QImage& image, const QString& name) {
        writeBitmap(image, folder, name);
        files << name;
    };
    // The pictures that stand on the window's green are kept at the highest quality: around their
    // shapes the green then strays by 2 at most (by up to 18 at 90).
    jpeg(girlPicture(), QStringLiteral("ImgGam1.jpg"), true, 100);
    jpeg(boyPicture(), QStringLiteral("imgGam2.jpg"), true, 100);
    jpeg(startPicture(), QStringLiteral("ImgVperiod.jpg"), false, 100);
    jpeg(nextPicture(), QStringLiteral("ImgContin.jpg"), true, 100);
    jpeg(congratulationPicture(), QStringLiteral("imgWinWin.jpg"), false, 90);
    for (int k = 1; k <= 12; ++k) bitmap(photograph(k), QStringLiteral("Img%1.bmp").arg(k));
    for (int k = 1; k <= 20; ++k) bitmap(stickerPicture(k), QStringLiteral("imgS%1.bmp").arg(k));
    bitmap(lastStickerPicture(), QStringLiteral("imgS28.bmp"));
    writeResourceList(folder, files);
}

// The icon at the sizes desktops look for, as ICON_THEME_FOLDER/NxN/apps/bystroe-chtenie.png.
void makeIcons(const QDir& folder) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        if (!folder.mkpath(dir)) throw std::runtime_error(("cannot create " + dir).toStdString());
        const QString name = dir + QStringLiteral("/bystroe-chtenie.png");
        QImageWriter writer(folder.filePath(name), "png");
        if (!writer.write(iconPicture(size)))
            throw std::runtime_error((name + QStringLiteral(": ") + writer.errorString()).toStdString());
    }
}

// Appends a little-endian number of N bytes.
template <int N> void put(QByteArray& out, quint32 value) {
    for (int i = 0; i < N; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One image of an icon file as Windows reads it at every version: a 32-bit bitmap with straight
// alpha, bottom row first, followed by the one-bit mask of the transparent pixels (for the systems
// that draw without alpha), the header giving twice the height for the two.
QByteArray iconBitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = (size + 31) / 32 * 4;
    QByteArray out;
    put<4>(out, 40);
    put<4>(out, size);
    put<4>(out, 2 * size);
    put<2>(out, 1);  // planes
    put<2>(out, 32); // bits per pixel
    put<4>(out, 0);  // no compression
    put<4>(out, size * size * 4 + maskStride * size);
    for (int i = 0; i < 4; ++i) put<4>(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) put<4>(out, row[x]); // bytes B, G, R, A
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(row[x]) == 0) mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

// The Windows icon file: the small sizes as bitmaps, 256 pixels as PNG (as Windows keeps its own).
void makeWindowsIcon(const QString& path) {
    const std::array sizes{16, 24, 32, 48, 256};
    std::vector<QByteArray> images;
    for (const int size : sizes) {
        if (size < 256) {
            images.push_back(iconBitmap(iconPicture(size)));
            continue;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "png").write(iconPicture(size)))
            throw std::runtime_error("cannot encode the 256-pixel icon as PNG");
        images.push_back(png);
    }
    QByteArray out;
    put<2>(out, 0);
    put<2>(out, 1); // an icon, not a cursor
    put<2>(out, sizes.size());
    quint32 offset = 6 + 16 * sizes.size();
    for (size_t i = 0; i < sizes.size(); ++i) {
        put<1>(out, sizes[i] % 256); // 0 stands for 256
        put<1>(out, sizes[i] % 256);
        put<1>(out, 0); // no palette
        put<1>(out, 0);
        put<2>(out, 1);  // planes
        put<2>(out, 32); // bits per pixel
        put<4>(out, static_cast<quint32>(images[i].size()));
        put<4>(out, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images) out.append(image);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
}

} // namespace

int main(int argc, char** argv) {
    const vext::HeadlessSetup headless;
    QGuiApplication app(argc, argv);
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    const bool windowsIcon = argc == 3 && std::strcmp(argv[1], "--windows-icon") == 0;
    if (argc != 2 && !icons && !windowsIcon) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_FOLDER\n"
                             "       make_assets --icons ICON_THEME_FOLDER\n"
                             "       make_assets --windows-icon FILE.ico\n");
        return 2;
    }
    if (windowsIcon) {
        try {
            makeWindowsIcon(QString::fromLocal8Bit(argv[2]));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_assets: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    const char* path = argv[argc - 1];
    const QDir folder(QString::fromLocal8Bit(path));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make_assets: cannot create %s\n", path);
        return 1;
    }
    try {
        if (icons)
            makeIcons(folder);
        else
            makeAll(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
