#pragma once
// A picture box: its bitmap at the top-left corner at natural size (times the window's scale),
// clipped to the box, never stretched. Takes every click inside it; a disabled one takes none.
#include <QImage>
#include <QWidget>

#include "click_tracker.h"

namespace vext {

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    PictureBox(QImage picture, QWidget* parent);

    const QImage& picture() const { return picture_; }
    // Paints the image at 0,0 onto the box's bitmap; the rest of the bitmap stays as it was.
    void drawOnto(const QImage& image);
    // Design-to-screen factor the bitmap is shown at.
    void setScale(double scale);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
    double scale_ = 1.0;
    ClickTracker click_;
};

} // namespace vext
