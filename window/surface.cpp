/*
 * Draws rectangles into an image in memory and returns the part inside it, so that the caller can
 * repaint just that.
 */
#include "surface.h"

#include <QPainter>

#include <utility>

namespace vext {

Surface::Surface(QSize area, QColor background) : image_(area, QImage::Format_RGB32), brush_(background) {
    image_.fill(background);
}

QRect Surface::drawRect(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (box.isEmpty()) return {};
    QPainter painter(&image_);
    painter.fillRect(box, brush_);
    painter.setPen(QPen(pen_, 0)); // cosmetic: exactly one pixel, no antialiasing
    painter.setBrush(Qt::NoBrush);
    // An outline covers one pixel more than its rectangle measures: a 10 by 10 box is drawn as 9
    // by 9.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    return box.intersected(image_.rect());
}

} // namespace vext
