#pragma once
// Everything the game asks of its window. The real form implements it; tests use a recording fake.
#include "controls.h"

#include <QImage>
#include <QString>

namespace vext {

class View {
  public:
    virtual ~View() = default;

    virtual void setVisible(Ctl c, bool visible) = 0;
    virtual bool isVisible(Ctl c) const = 0;
    // Text of LbTimer, LbCountRight and the word boxes EdW1..EdW5.
    virtual void setText(Ctl c, const QString& text) = 0;
    // Board pictures only: a disabled one takes no clicks.
    virtual void setEnabled(Ctl c, bool enabled) = 0;
    // Draws the picture at 0,0 onto the bitmap of a board slot Img1..Img12, at natural size, clipped.
    virtual void drawPicture(Ctl slot, const QImage& picture) = 0;

    // The window surface, in design pixels, kept under the controls.
    virtual void setPen(Rgb colour) = 0;
    virtual void setBrush(Rgb colour) = 0;
    // Outline in the pen colour, filled with the brush; right and bottom edges exclusive.
    virtual void drawRect(int x1, int y1, int x2, int y2) = 0;

    // Loads a WAV file (a path relative to the working directory, or absolute) ahead of its first play; never
    // fails loudly.
    virtual void preloadSound(const QString& file) = 0;
    // Starts the WAV file (as for preloadSound) and returns at once.
    virtual void playSound(const QString& file) = 0;
    // A modal warning with "Да" and "Нет"; true for "Да".
    virtual bool ask(const QString& question) = 0;
    // One modal error box; never a second one on top of an open one.
    virtual void showError(const QString& message) = 0;

    // Fires the game's ExposureTimer once, ms milliseconds from now, with millisecond precision;
    // a new call replaces a pending one.
    virtual void startExposureTimer(int ms) = 0;
    virtual void stopExposureTimer() = 0;

    // Closes the window for good, which ends the program.
    virtual void close() = 0;
};

} // namespace vext
