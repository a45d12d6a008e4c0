// What the game draws straight onto the window: rectangles with exclusive right and bottom edges,
// kept under the controls and through repaints.
#include "form_support.h"

#include <gtest/gtest.h>

namespace vext::test {
namespace {

// This green is both the brush a fresh window draws with and the colour around the drawings, so a
// green pixel may be an inner fill or a spot nothing has touched.
const QColor kGreen(0, 128, 0);

// Renders the whole window anew on each call. The point is in window pixels, which match the
// drawing coordinates only while the window has its 1366 × 768 design size.
QColor pixelAt(GameForm& form, QPoint p) {
    return form.grab().toImage().pixelColor(p);
}

// No pen or brush is set before drawing, so the colours seen are the initial ones. Fill and
// surroundings are both green here; the black outline alone shows where the rectangle ends, at 109
// and not at 110.
TEST(WindowSurface, startsWithABlackPenAndAGreenBrush) {
    auto form = shownForm();
    form->view().drawRect(100, 100, 110, 110);
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), Qt::black);
    EXPECT_EQ(shot.pixelColor(109, 109), Qt::black);
    EXPECT_EQ(shot.pixelColor(105, 105), kGreen);
    EXPECT_EQ(shot.pixelColor(110, 105), kGreen);
    EXPECT_EQ(shot.pixelColor(105, 110), kGreen);
}

TEST(WindowSurface, aRectangleIsOutlinedInThePenAndFilledWithTheBrushUpToItsExclusiveEdges) {
    auto form = shownForm();
    View& view = form->view();
    view.setBrush(colour::yellow);
    view.setPen(colour::red);
    view.drawRect(340, 2, 390, 52);
    const QImage shot = form->grab().toImage();
    const QColor red(255, 0, 0), yellow(255, 255, 0);
    EXPECT_EQ(shot.pixelColor(340, 2), red);
    EXPECT_EQ(shot.pixelColor(389, 2), red);
    EXPECT_EQ(shot.pixelColor(340, 51), red);
    EXPECT_EQ(shot.pixelColor(389, 51), red);
    EXPECT_EQ(shot.pixelColor(341, 3), yellow);
    EXPECT_EQ(shot.pixelColor(388, 50), yellow);
    // One pixel beyond each side, in the order right, bottom, left, top: neither outline nor fill
    // may spill over.
    EXPECT_EQ(shot.pixelColor(390, 27), kGreen);
    EXPECT_EQ(shot.pixelColor(365, 52), kGreen);
    EXPECT_EQ(shot.pixelColor(339, 27), kGreen);
    EXPECT_EQ(shot.pixelColor(365, 1), kGreen);
}

TEST(WindowSurface, drawingsSurviveRepaintsAndControlsComingAndGoingAboveThem) {
    auto form = shownForm();
    View& view = form->view();
    view.setPen(colour::silver);
    view.drawRect(340, 2, 490, 52);
    view.setBrush(colour::yellow);
    view.setPen(colour::red);
    // The two rectangles share their left edge, so red replaces silver there. The longer one keeps
    // its silver right edge at 489 and its green inside from 390 on.
    view.drawRect(340, 2, 390, 52); // a later drawing overpaints the earlier one
    form->repaint();
    view.setVisible(Ctl::SecondsLabel, true);
    view.setVisible(Ctl::NextPicture, true);
    QTest::qWait(20);
    view.setVisible(Ctl::SecondsLabel, false);
    view.setVisible(Ctl::NextPicture, false);
    // Resizing away and back makes the drawing go through another scale; the original size is
    // needed again before pixels can be read at unscaled coordinates.
    form->resize(1000, 700);
    form->resize(1366, 768);
    QTest::qWait(20);
    EXPECT_EQ(pixelAt(*form, {340, 2}), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(*form, {365, 27}), QColor(255, 255, 0));
    EXPECT_EQ(pixelAt(*form, {489, 51}), QColor(192, 192, 192));
    EXPECT_EQ(pixelAt(*form, {440, 27}), kGreen);
}

TEST(WindowSurface, drawingsAreScaledWithTheWindow) {
    auto form = shownForm({2732, 1600}); // factor 2, design area 32 pixels down
    View& view = form->view();
    view.setBrush(colour::yellow);
    view.setPen(colour::red);
    view.drawRect(340, 2, 390, 52);
    const QImage shot = form->grab().toImage();
    // Window pixel = 2 × design coordinate, plus 32 vertically: (340, 2) lands on (680, 36) and
    // the middle (365, 27) on (730, 86). The exclusive edge 390 becomes 780, already outside.
    EXPECT_EQ(shot.pixelColor(680, 36), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(730, 86), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(780, 86), kGreen);
    EXPECT_EQ(shot.pixelColor(730, 20), kGreen);
}

// At any scale each of the four edges of a frame shows along its whole length, in the pen colour.
TEST(WindowSurface, everyEdgeOfAFrameIsWholeAtEveryScreenSize) {
    for (const QSize size : {QSize(1024, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(3840, 2160)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        auto form = shownForm(size);
        View& view = form->view();
        view.setPen(colour::silver);
        view.drawRect(340, 2, 490, 52); // the empty progress frame of a three-word round
        const QImage shot = form->grab().toImage();
        const QRectF area = form->designArea();
        const double f = form->factor();
        // Each edge is rounded by itself, and 1 is taken off the exclusive ones to get the last
        // painted pixel. With a factor of 0.75 and an area starting at 0, 340 gives 255 and 490
        // gives 368 - 1 = 367.
        const int left = qRound(area.left() + 340 * f), right = qRound(area.left() + 490 * f) - 1;
        const int top = qRound(area.top() + 2 * f), bottom = qRound(area.top() + 52 * f) - 1;
        int gaps = 0;
        // Adds one for each column where the top or the bottom edge has another colour, so a
        // single missing pixel fails the test.
        for (int x = left; x <= right; ++x)
            gaps += shot.pixelColor(x, top) != QColor(192, 192, 192) ||
                    shot.pixelColor(x, bottom) != QColor(192, 192, 192);
        for (int y = top; y <= bottom; ++y)
            gaps += shot.pixelColor(left, y) != QColor(192, 192, 192) ||
                    shot.pixelColor(right, y) != QColor(192, 192, 192);
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(shot.pixelColor((left + right) / 2, (top + bottom) / 2), kGreen);
    }
}

} // namespace
} // namespace vext::test
