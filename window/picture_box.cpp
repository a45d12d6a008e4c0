#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace vext {

PictureBox::PictureBox(QImage picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {}

void PictureBox::drawOnto(const QImage& image) {
    if (picture_.isNull()) return;
    if (picture_.format() != QImage::Format_RGB32 && picture_.format() != QImage::Format_ARGB32_Premultiplied)
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&picture_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
    }
    update();
}

void PictureBox::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    if (scale_ == 1.0) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, picture_.width() * scale_, picture_.height() * scale_), picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    click_.press(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.release(event, *this)) emit clicked();
}

} // namespace vext
