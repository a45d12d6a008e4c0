#pragma once
// A label: its fill colour behind its text, the text at the top-left, and a click signal.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "click_tracker.h"

#include <optional>

namespace vext {

class FillLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  public:
    // fill empty: no fill, whatever lies beneath shows through.
    FillLabel(std::optional<QColor> fill, QColor textColour, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    std::optional<QColor> fill() const { return fill_; }
    QColor textColour() const { return textColour_; }
    // The size the text needs in the current font: the label's size when it sizes itself.
    QSize textSize() const;

  signals:
    void clicked();
    void textChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::optional<QColor> fill_;
    QColor textColour_;
    QString text_;
    ClickTracker click_;
};

} // namespace vext
