#pragma once
// A picture box: its bitmap at the top-left corner at natural size (times the window's scale),
// clipped to the box, never stretched. Takes every click inside it; a disabled one takes none.
// A built-in bitmap is decoded when it is first needed (shown or drawn on), so that the start
// screen waits only for its own pictures.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "click_tracker.h"

namespace vext {

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    PictureBox(QImage picture, QWidget* parent);
    // The bitmap is the image file at path (a Qt resource), read when first needed.
    PictureBox(QString path, QWidget* parent);

    const QImage& picture() const;
    // Paints the image at 0,0 onto the box's bitmap; the rest of the bitmap stays as it was.
    void drawOnto(const QImage& image);
    // Design-to-screen factor the bitmap is shown at.
    void setScale(double scale);
    // A box that comes and goes every round (a board slot) stays a visible widget and is shown or
    // hidden by painting: showing a widget under the mouse costs Qt an X round trip (the pointer's
    // place, for enter and leave events), twelve of them in the frame that brings up the board.
    // Hidden, it paints nothing and lets clicks through to what lies under it.
    void setShown(bool shown);
    bool isShown() const { return shown_; }
    // Writes word over the top of the picture as form::kWordCaption describes it, in font's family
    // and weight, sized to fit; an empty word takes it away. The bitmap is left as it is.
    void setWordOver(const QString& word, const QFont& font);
    const QString& wordOver() const { return word_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void paintWordOver(QPainter& painter);
    mutable QImage picture_;
    mutable QString path_; // emptied once read
    double scale_ = 1.0;
    bool shown_ = true;
    QString word_;
    QFont wordFont_;
    ClickTracker click_;
};

// The image file at path, its format named by its suffix so that Qt need not try every image plugin
// it has (which would load them all); a null image when it cannot be read.
QImage readPictureFile(const QString& path);
// Whether its header reads as a picture of that format.
bool canReadPictureFile(const QString& path);
// A built-in picture of the start screen (by its file name in the assets), as Qt's reader decoded it
// when the game was built; a null image for any other.
QImage decodedAtBuild(const QString& file);

} // namespace vext
