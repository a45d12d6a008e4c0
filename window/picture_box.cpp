/*
 * Shows a bitmap that is either handed over or read from a path at first use, with an optional
 * word in a band on top. Painting and drawing both go through picture(), which does any pending
 * read, before they touch picture_. The setters ask for a repaint only when their value changed.
 * The free functions read image files by suffix and wrap the bitmaps embedded at build time.
 */
#include "picture_box.h"

#include "word_fit.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <cstdint>

// Written at build time by embed_picture: 32-bit top-down BMPs.
extern const unsigned char kImgGam1Bmp[];
extern const unsigned char kImgGam2Bmp[];

namespace vext {

namespace {

// Joins four little-endian bytes one at a time, so neither alignment nor the host's byte order
// matters: 2C 01 00 00 gives 300.
std::int32_t read32(const unsigned char* at) {
    return static_cast<std::int32_t>(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                                     std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24);
}

} // namespace

QImage decodedAtBuild(const QString& file) {
    const unsigned char* bmp = file == QLatin1String("ImgGam1.jpg")   ? kImgGam1Bmp
                               : file == QLatin1String("imgGam2.jpg") ? kImgGam2Bmp
                                                                      : nullptr;
    if (!bmp) return {};
    // A top-down BMP stores its height as a negative number, so -480 becomes 480 here.
    const int width = read32(bmp + 18), height = -read32(bmp + 22);
    // The image refers to the embedded bytes without copying them. They last as long as the
    // program, and as they are const, QImage makes its own copy before a first write.
    return QImage(bmp + read32(bmp + 10), width, height, width * 4, QImage::Format_RGB32);
}

QImage readPictureFile(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false); // probing would load every image plugin installed
    return reader.read();
}

bool canReadPictureFile(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.canRead();
}

PictureBox::PictureBox(QImage picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {}

PictureBox::PictureBox(QString path, QWidget* parent) : QWidget(parent), path_(std::move(path)) {}

const QImage& PictureBox::picture() const {
    if (!path_.isEmpty()) {
        picture_ = readPictureFile(path_);
        // Cleared even when the read failed, so a bad file leaves a null image and is not tried
        // again.
        path_.clear();
    }
    return picture_;
}

void PictureBox::drawOnto(const QImage& image) {
    if (picture().isNull()) return;
    // QPainter cannot paint on indexed images, so any other format becomes RGB32 first, which
    // drops its transparency.
    if (picture_.format() != QImage::Format_RGB32 && picture_.format() != QImage::Format_ARGB32_Premultiplied)
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&picture_);
        // Source mode replaces the pixels, alpha included, instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
    }
    if (shown_) update(); // a hidden slot gets its picture with the words: no repaint under them
}

void PictureBox::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void PictureBox::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    update();
}

void PictureBox::setWordOver(const QString& word, const QFont& font) {
    if (word == word_ && font == wordFont_) return;
    word_ = word;
    wordFont_ = font;
    if (shown_) update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!shown_ || picture().isNull()) return;
    QPainter painter(this);
    if (scale_ == 1.0) {
        painter.drawImage(0, 0, picture_);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 200 by 100 bitmap at 1.5 covers 300 by 150; what exceeds the widget is clipped.
        painter.drawImage(QRectF(0, 0, picture_.width() * scale_, picture_.height() * scale_), picture_);
    }
    if (!word_.isEmpty()) paintWordOver(painter);
}

// The band across the picture's top and the word centred on it, on one line.
void PictureBox::paintWordOver(QPainter& painter) {
    const form::WordCaption& look = form::kWordCaption;
    form::Fit fit;
    fit.factor = scale_;
    const form::Rect band = form::wordCaptionBand({0, 0, width(), height()}, fit);
    QFont font = wordFont_;
    // The callback gives the word's width at a pixel size, measured on a copy so that font changes
    // only once the size is chosen.
    font.setPixelSize(form::wordCaptionTextPx(band.w, fit, [&font, this](int px) {
        QFont at = font;
        at.setPixelSize(px);
        return QFontMetrics(at).horizontalAdvance(word_);
    }));
    const QRect onBox(band.x, band.y, band.w, band.h);
    painter.fillRect(onBox, QColor(look.fill.r, look.fill.g, look.fill.b));
    painter.setPen(QColor(look.text.r, look.text.g, look.text.b));
    painter.setFont(font);
    const int padding = fit.px(look.padding);
    painter.drawText(onBox.adjusted(padding, 0, -padding, 0), Qt::AlignCenter | Qt::TextSingleLine, word_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    click_.press(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // The tracker gets the release before shown_ is tested, so it hears of it even when the box is
    // hidden.
    if (click_.release(event, *this) && shown_) emit clicked();
}

} // namespace vext
