/*
 * Paints a line of text over an optional fill and reports clicks through ClickTracker.
 */
#include "fill_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vext {

FillLabel::FillLabel(std::optional<QColor> fill, QColor textColour, QWidget* parent)
    : QWidget(parent), fill_(fill), textColour_(textColour) {
    // Qt then skips clearing the background, which is right only because paintEvent fills the
    // whole rectangle.
    if (fill_) setAttribute(Qt::WA_OpaquePaintEvent);
}

void FillLabel::setText(const QString& text) {
    // An unchanged text neither repaints nor emits textChanged.
    if (text == text_) return;
    text_ = text;
    update();
    emit textChanged();
}

// An empty text is 0 wide but still one line high.
QSize FillLabel::textSize() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

void FillLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_) painter.fillRect(rect(), *fill_);
    if (text_.isEmpty()) return;
    painter.setPen(textColour_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}

void FillLabel::mousePressEvent(QMouseEvent* event) {
    click_.press(event);
}

void FillLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.release(event, *this)) emit clicked();
}

} // namespace vext
