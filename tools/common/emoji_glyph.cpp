/*
 * Draws an emoji on a transparent canvas and scans the result once for two things: the box its
 * visible pixels fill and whether it came out in colour. A one-colour glyph takes the near-black
 * pen, a colour bitmap keeps its own colours, so enough pixels far from the pen prove a real
 * picture.
 */
#include "emoji_glyph.h"

#include <QFontInfo>
#include <QPainter>

namespace vext::tools {

namespace {
const QRgb kPenSentinel = qRgb(1, 2, 3); // what a black-and-white fallback glyph would be drawn in

// Sums the channel differences: (20, 20, 20) gives 19 + 18 + 17 = 54 and passes for pen, (30, 30,
// 30) gives 84 and does not.
bool farFromPen(QRgb px) {
    return qAbs(qRed(px) - qRed(kPenSentinel)) + qAbs(qGreen(px) - qGreen(kPenSentinel)) +
               qAbs(qBlue(px) - qBlue(kPenSentinel)) >
           60;
}
} // namespace

QImage emojiGlyph(const QString& emoji, int pixelSize, QString* error) {
    QFont font(kEmojiFamily);
    font.setPixelSize(pixelSize);
    // QFont holds only the family asked for; QFontInfo tells which one Qt really found.
    if (QFontInfo(font).family() != kEmojiFamily) {
        if (error)
            *error =
                QStringLiteral("the font %1 is not installed (fonts-noto-color-emoji)").arg(kEmojiFamily);
        return {};
    }
    // Room on all sides, so a glyph larger than its nominal size is not clipped.
    QImage glyph(3 * pixelSize, 3 * pixelSize, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(QColor(kPenSentinel));
        p.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    QRect drawn;
    int coloured = 0;
    // Premultiplied channels are darkened by alpha; this undoes it before they are compared with
    // the pen.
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
    // A 100 x 100 box needs at least 1000 coloured pixels.
    if (drawn.isEmpty() || coloured < drawn.width() * drawn.height() / 10) {
        if (error) *error = QStringLiteral("%1 has no colour picture for %2").arg(kEmojiFamily, emoji);
        return {};
    }
    return glyph.copy(drawn);
}

} // namespace vext::tools
