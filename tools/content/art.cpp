#include "art.h"

#include <QFontInfo>
#include <QPainter>

namespace vext::content {

namespace {

const QColor kBackground(0xFF, 0xFB, 0xF0); // warm white
const QColor kFrame(0xE6, 0xDC, 0xC8);
constexpr int kEmojiBox = 170;           // the emoji fits inside this square
constexpr int kEmojiPixelSize = 136;     // the size at which the font's colour bitmaps are drawn
const QRgb kPenSentinel = qRgb(1, 2, 3); // what a black-and-white fallback glyph would be drawn in

QImage blankPicture() {
    QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, kPictureSize - 3, kPictureSize - 3), 14, 14);
    return image;
}

// Draws source scaled to fit inside box x box, centred on the picture.
void drawCentred(QImage& picture, const QImage& source, int box) {
    const QImage scaled = source.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&picture);
    p.drawImage((kPictureSize - scaled.width()) / 2, (kPictureSize - scaled.height()) / 2, scaled);
}

} // namespace

QImage emojiPicture(const QString& emoji, QString* error) {
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(kEmojiPixelSize);
    if (QFontInfo(font).family() != QLatin1String("Noto Color Emoji")) {
        if (error)
            *error = QStringLiteral("the font Noto Color Emoji is not installed (fonts-noto-color-emoji)");
        return {};
    }
    QImage glyph(3 * kEmojiPixelSize, 3 * kEmojiPixelSize, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setFont(font);
        p.setPen(QColor(kPenSentinel));
        p.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    // The drawn part, and whether any of it is in colours of its own (a glyph from a fallback font
    // or the empty box of a missing glyph comes out in the pen colour only).
    const auto farFromPen = [](QRgb px) {
        return qAbs(qRed(px) - qRed(kPenSentinel)) + qAbs(qGreen(px) - qGreen(kPenSentinel)) +
                   qAbs(qBlue(px) - qBlue(kPenSentinel)) >
               60;
    };
    QRect drawn;
    int coloured = 0;
    const QImage plain = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) < 8) continue;
            drawn |= QRect(x, y, 1, 1);
            if (qAlpha(px) > 200 && farFromPen(px)) ++coloured;
        }
    }
    if (drawn.isEmpty() || coloured < drawn.width() * drawn.height() / 10) {
        if (error) *error = QStringLiteral("Noto Color Emoji has no colour picture for %1").arg(emoji);
        return {};
    }
    QImage picture = blankPicture();
    drawCentred(picture, glyph.copy(drawn), kEmojiBox);
    return picture;
}

QImage fittedPicture(const QImage& source) {
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(kBackground);
    drawCentred(picture, source.convertToFormat(QImage::Format_ARGB32_Premultiplied), kPictureSize);
    return picture;
}

QImage coverPicture() {
    const QColor base(0x4A, 0x6A, 0x9C);
    const QColor lattice(0x5E, 0x80, 0xB4);
    const QColor border(0xD8, 0xE2, 0xF0);
    QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
    image.fill(base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A diamond lattice, like the back of a playing card.
    p.setPen(QPen(lattice, 3));
    for (int d = -kPictureSize; d <= 2 * kPictureSize; d += 20) {
        p.drawLine(QPointF(d, 0), QPointF(d + kPictureSize, kPictureSize));
        p.drawLine(QPointF(d, 0), QPointF(d - kPictureSize, kPictureSize));
    }
    // A plain band and a frame around it.
    p.setPen(QPen(base, 14));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7, 7, kPictureSize - 14, kPictureSize - 14), 16, 16);
    p.setPen(QPen(border, 4));
    p.drawRoundedRect(QRectF(12, 12, kPictureSize - 24, kPictureSize - 24), 12, 12);
    // A calm round seal in the middle.
    p.setPen(QPen(border, 4));
    p.setBrush(base);
    p.drawEllipse(QPointF(kPictureSize / 2.0, kPictureSize / 2.0), 34, 34);
    p.setBrush(border);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(kPictureSize / 2.0, kPictureSize / 2.0), 14, 14);
    return image;
}

} // namespace vext::content
