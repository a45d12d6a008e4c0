#include "art.h"

#include "emoji_glyph.h"

#include <QPainter>

namespace vext::content {

namespace {

const QColor kBackground(0xFF, 0xFB, 0xF0); // warm white
const QColor kFrame(0xE6, 0xDC, 0xC8);
constexpr int kEmojiBox = 170;       // the emoji fits inside this square
constexpr int kEmojiPixelSize = 136; // the size at which the font's colour bitmaps are drawn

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
    const QImage glyph = tools::emojiGlyph(emoji, kEmojiPixelSize, error);
    if (glyph.isNull()) return {};
    QImage picture = blankPicture();
    drawCentred(picture, glyph, kEmojiBox);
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
