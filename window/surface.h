#pragma once
// The window surface: what the game draws straight onto the window, kept in a bitmap of the design
// area so that it survives repaints. It lies under every control.
#include <QColor>
#include <QImage>
#include <QRect>

namespace vext {

class Surface {
  public:
    // The whole area in the background colour, pen black, brush in the background colour.
    explicit Surface(QSize area, QColor background);

    void setPen(QColor colour) { pen_ = colour; }
    void setBrush(QColor colour) { brush_ = colour; }
    QColor pen() const { return pen_; }
    QColor brush() const { return brush_; }
    // Filled with the brush, outlined one pixel wide in the pen; x2 and y2 lie just outside.
    // Returns the part of the area that changed.
    QRect drawRect(int x1, int y1, int x2, int y2);

    const QImage& image() const { return image_; }

  private:
    QImage image_;
    QColor pen_ = Qt::black;
    QColor brush_;
};

} // namespace vext
