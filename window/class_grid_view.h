#pragma once
// The class on the start screen (Qt): each child's picture with the name under it, laid out by
// form::classGrid over the whole window; a click on a child's cell is handed on with its number.
#include "class_grid.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace vext {

class ClassGridView : public QWidget {
    Q_OBJECT
  public:
    struct Child {
        QString name;
        QImage picture; // null: the name alone
    };

    explicit ClassGridView(QWidget* parent);

    // Shows these children (hidden when there are none), laid out for the parent's size.
    void setChildren(std::vector<Child> children);
    // Called with the child's number, from 1, on a click on its cell.
    void setOnChosen(std::function<void(int)> chosen) { chosen_ = std::move(chosen); }
    // Lays the grid out again for the parent's present size.
    void relayout();

    // For tests and screenshots: where child k (from 0) is, in this widget's pixels.
    const form::ClassGrid& grid() const { return grid_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QFont nameFont(int px) const;
    form::MeasureText measure() const;

    std::vector<Child> children_;
    std::vector<QImage> scaled_; // each picture at the grid's size, made once per layout
    form::ClassGrid grid_;
    std::vector<std::string> names_; // UTF-8, as the layout measures them
    int namesPx_ = 0;                // every name of the class in this one size
    std::function<void(int)> chosen_;
    int pressedOn_ = -1;
    int hovered_ = -1;
};

// The child in play (form::childInPlay) on a window of that size, drawn by the window under its
// controls; a null picture leaves the name alone. The area it takes, to be repainted when it changes.
void paintChildInPlay(QPainter& painter, QSize window, const std::string& name, const QImage& picture);
QRect childInPlayArea(QSize window);

} // namespace vext
