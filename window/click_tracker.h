#pragma once
// A left-button press and release inside the same control make a click, as for a button. The
// events are taken, so nothing reaches the controls beneath.
#include <QMouseEvent>
#include <QWidget>

namespace vext {

class ClickTracker {
  public:
    void press(QMouseEvent* event) {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    // True when this release completes a click on the widget.
    bool release(QMouseEvent* event, const QWidget& widget) {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           widget.rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        return click;
    }

  private:
    bool pressed_ = false;
};

} // namespace vext
