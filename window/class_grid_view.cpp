/*
 * Draws the class as a grid of pictures with names, draws the one child in play, and turns mouse
 * events on the grid into a choice. setChildren stores the children and calls relayout, which
 * derives grid_, names_, namesPx_ and scaled_ from them; painting and the mouse handlers only read
 * those results. names_ and scaled_ share their index with children_, so a change to children_ has
 * to go through relayout before the next paint.
 */
#include "class_grid_view.h"

#include "game_form.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vext {

namespace {
QRect qrect(const form::Rect& r) {
    return {r.x, r.y, r.w, r.h};
}
// The names on the game's green; the cell under the mouse lit a little.
const QColor kNameColour(form::kChildNameColour.r, form::kChildNameColour.g, form::kChildNameColour.b);
const QColor kHoverColour(255, 255, 255, 48);

// Qt refuses a pixel size of zero or below, so a tiny layout still gets a font of 1 pixel.
QFont boldAt(int px) {
    QFont font(gameFontFamily());
    font.setPixelSize(std::max(1, px));
    font.setBold(true);
    return font;
}

// Measures in the same font the names are painted in; with another one the layout would count on
// wrong widths.
form::MeasureText measureBold() {
    return [](std::string_view utf8, int px) {
        return QFontMetrics(boldAt(px))
            .horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    };
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Scaled to the square as a whole, its proportions kept, centred in it.
void drawFitted(QPainter& painter, const QImage& picture, const QRect& square) {
    // A 400 × 200 picture in a 100 × 100 square becomes 100 × 50 and is drawn 25 pixels below the
    // square's top.
    const QImage image = picture.scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(square.x() + (square.width() - image.width()) / 2,
                      square.y() + (square.height() - image.height()) / 2, image);
}
} // namespace

void paintChildInPlay(QPainter& painter, QSize window, const std::string& name, const QImage& picture) {
    const form::ChildInPlay shown =
        form::childInPlay(name, !picture.isNull(), window.width(), window.height(), measureBold());
    // The painter belongs to the caller, so its font, pen and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!picture.isNull()) drawFitted(painter, picture, qrect(shown.picture));
    painter.setFont(boldAt(shown.name.px));
    painter.setPen(kNameColour);
    painter.drawText(qrect(shown.lines[0]), Qt::AlignLeft | Qt::AlignVCenter, text(shown.name.first));
    if (!shown.name.second.empty())
        painter.drawText(qrect(shown.lines[1]), Qt::AlignLeft | Qt::AlignVCenter, text(shown.name.second));
    painter.restore();
}

// Depends on the window's size alone, so the area is the same for the child before a change and
// the one after it.
QRect childInPlayArea(QSize window) {
    return qrect(form::fit(window.width(), window.height()).toWindow(form::kChildInPlayPlace));
}

ClassGridView::ClassGridView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ClassGrid"));
    // Without tracking, Qt sends move events only while a button is held, and the cell under the
    // mouse would not light up.
    setMouseTracking(true);
    hide();
}

QFont ClassGridView::nameFont(int px) const {
    return boldAt(px);
}

void ClassGridView::setChildren(std::vector<Child> children) {
    children_ = std::move(children);
    // Both are indexes into the old class; kept, hovered_ could point past the cells of a smaller
    // new grid.
    pressedOn_ = hovered_ = -1;
    relayout();
    setVisible(!children_.empty());
}

form::MeasureText ClassGridView::measure() const {
    return measureBold();
}

void ClassGridView::relayout() {
    // Comes first because the grid is computed from this widget's own width and height.
    if (parentWidget()) setGeometry(parentWidget()->rect());
    grid_ = form::classGrid(static_cast<int>(children_.size()), width(), height());
    names_.clear();
    for (const Child& child : children_) names_.push_back(child.name.toStdString());
    // Needs names_ and grid_ already renewed.
    namesPx_ = form::classNamePx(names_, grid_, measure());
    // A child without a picture still gets an entry, a null image, so that scaled_[k] stays the
    // picture of child k.
    scaled_.clear();
    for (const Child& child : children_)
        scaled_.push_back(child.picture.isNull()
                              ? QImage()
                              : child.picture.scaled(grid_.pictureSide, grid_.pictureSide,
                                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
    update();
}

void ClassGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const form::MeasureText measure = this->measure();
    for (std::size_t k = 0; k < grid_.cells.size() && k < children_.size(); ++k) {
        const form::GridCell& cell = grid_.cells[k];
        // A hover change asks for one or two cells only; the others are skipped here.
        if (!qrect(cell.place).intersects(event->rect())) continue;
        // Filled before the picture and the name, so the light lies beneath them.
        if (static_cast<int>(k) == hovered_) painter.fillRect(qrect(cell.place), kHoverColour);
        if (!scaled_[k].isNull()) {
            const QRect box = qrect(cell.picture);
            const QImage& image = scaled_[k];
            painter.drawImage(box.x() + (box.width() - image.width()) / 2,
                              box.y() + (box.height() - image.height()) / 2, image);
        }
        const form::NameLines lines = form::nameAt(names_[k], cell, namesPx_, measure);
        painter.setFont(nameFont(lines.px));
        painter.setPen(kNameColour);
        painter.drawText(qrect(form::nameLine(cell, lines, 0)), Qt::AlignHCenter | Qt::AlignVCenter,
                         text(lines.first));
        if (!lines.second.empty())
            painter.drawText(qrect(form::nameLine(cell, lines, 1)), Qt::AlignHCenter | Qt::AlignVCenter,
                             text(lines.second));
    }
}

void ClassGridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressedOn_ = form::childAt(grid_, event->position().toPoint().x(), event->position().toPoint().y());
}

// Pressed and released on the same child: that child is chosen.
void ClassGridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int at = form::childAt(grid_, event->position().toPoint().x(), event->position().toPoint().y());
    // Cleared before chosen_ runs, so a press counts for one release at most, whatever the handler
    // does to the class.
    const int pressed = pressedOn_;
    pressedOn_ = -1;
    // Cells count from 0 and children from 1: press and release on cell 2 call chosen_(3), while a
    // release on cell 3 calls nothing.
    if (at >= 0 && at == pressed && chosen_) chosen_(at + 1);
}

void ClassGridView::mouseMoveEvent(QMouseEvent* event) {
    const int at = form::childAt(grid_, event->position().toPoint().x(), event->position().toPoint().y());
    // Moving within one cell repaints nothing; crossing into another repaints the cell left and
    // the cell entered.
    if (at == hovered_) return;
    if (hovered_ >= 0) update(qrect(grid_.cells[static_cast<std::size_t>(hovered_)].place));
    hovered_ = at;
    if (hovered_ >= 0) update(qrect(grid_.cells[static_cast<std::size_t>(hovered_)].place));
}

void ClassGridView::leaveEvent(QEvent*) {
    // update() only queues the repaint, so hovered_ is already -1 when the cell is painted and its
    // light is gone.
    if (hovered_ >= 0) update(qrect(grid_.cells[static_cast<std::size_t>(hovered_)].place));
    hovered_ = -1;
}

} // namespace vext
