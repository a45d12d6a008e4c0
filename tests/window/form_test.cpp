/*
 * Builds the real window offscreen, changes it through its View as the game would, and reads the
 * outcome back from the widgets or from a grabbed image. No game is attached, so a click does only
 * what the widgets do by themselves; signal spies and an event filter show where it went. At 1366
 * × 768 the factor is 1, and design coordinates serve directly as window pixels; the scaling tests
 * use other sizes and work out where things should land. Most tests start from shownForm, which
 * returns after waiting for the window to be exposed.
 */
#include "bitmap_decode.h"
// The window as the player first meets it: every control's place, look and layer, and how the
// design area is scaled to screens of other sizes.
#include "form_support.h"
#include "word_box_cases.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace vext::test {
namespace {

// Compared for equality with grabbed pixels, so even a slightly different shade of background
// fails.
const QColor kGreen(0, 128, 0);

// Every control as the form describes it, but the score label, whose size follows its text (checked
// on its own below).
TEST(FormAtStart, everyControlHasItsDesignPlaceVisibilityFontAndCaption) {
    auto form = shownForm();
    // The places below are compared unscaled. At any other factor nearly every row would fail, so
    // the test stops here instead.
    ASSERT_DOUBLE_EQ(form->factor(), 1.0);
    for (const form::Control& c : form::kControls) {
        QWidget* w = form->control(c.ctl);
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        // The name is passed with its length, so it need not end in a zero byte.
        EXPECT_EQ(w->objectName(), QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())));
        if (!c.sizesToText) {
            EXPECT_EQ(w->geometry(), QRect(c.place.x, c.place.y, c.place.w, c.place.h));
        }
        EXPECT_EQ(form->view().isVisible(c.ctl), c.visibleAtStart);
        // A picture has neither font nor caption to compare.
        if (c.kind == form::Kind::Picture) continue;
        EXPECT_EQ(w->font().pixelSize(), c.font.px);
        EXPECT_EQ(w->font().bold(), c.font.bold);
        // QFontInfo names the font really used after substitution, while font() would only repeat
        // the one asked for. DejaVu Sans is accepted for systems without Tahoma.
        const QString family = QFontInfo(w->font()).family();
        EXPECT_TRUE(family == "Tahoma" || family == "DejaVu Sans") << family.toStdString();
        // Labels, buttons and line edits all have a "text" property, so one line reads the caption
        // without a cast for each kind.
        EXPECT_EQ(w->property("text").toString(),
                  QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size())));
    }
}

TEST(FormAtStart, isACaptionedFramelessGreenWindow) {
    auto form = shownForm();
    EXPECT_EQ(form->windowTitle(), "Быстрое чтение");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The grab draws the window together with its child controls. The points below must be free of
    // controls at the start; the last is the window's bottom-right pixel.
    const QImage shot = form->grab().toImage();
    for (QPoint p : {QPoint(5, 300), QPoint(700, 720), QPoint(1365, 767)})
        EXPECT_EQ(QColor(shot.pixel(p)), kGreen) << p.x() << "," << p.y();
}

// Compares each control with its direct successor. The focus chain also holds widgets that take no
// focus, so even a label put between two of these would fail the test.
TEST(FormAtStart, exitButtonAndChangeOfPlayerThenWordBoxesFollowInTabOrder) {
    auto form = shownForm();
    const std::vector<Ctl> order = {Ctl::ExitButton, Ctl::ChangePlayerButton, Ctl::WordBox5, Ctl::WordBox4,
                                    Ctl::WordBox3,   Ctl::WordBox2,           Ctl::WordBox1};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(form->control(order[i])->nextInFocusChain(), form->control(order[i + 1]))
            << form->control(order[i])->objectName().toStdString();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(form->control(Ctl::WordBox3)));
    EXPECT_FALSE(qobject_cast<QLineEdit*>(form->control(Ctl::WordBox3))->isReadOnly());
}

// The first frame has no text: what the game shows or hides before it is made in the frames after,
// as the game left it, and said so to the game in the meantime.
TEST(FormAtStart, whatTheGameShowsBeforeTheFirstFrameComesAsItLeftIt) {
    // shownForm is not used here, because it shows the window and waits for it, while this test
    // must reach the view before show().
    quietOffscreenRemarks();
    QApplication::setQuitOnLastWindowClosed(false);
    GameForm form;
    View& view = form.view();
    view.setVisible(Ctl::ExitButton, true);
    // Shown and then hidden again: only the last state may survive when the button is made.
    view.setVisible(Ctl::ChangePlayerButton, true);
    view.setVisible(Ctl::ChangePlayerButton, false);
    // The view has to answer from what it was told, since there is no widget yet to ask.
    EXPECT_TRUE(view.isVisible(Ctl::ExitButton));
    EXPECT_FALSE(view.isVisible(Ctl::ChangePlayerButton));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("ExitButton")), nullptr); // not made yet
    form.show();
    form.resize(1366, 768);
    // Looked up anew at each call, because the button comes into being while the test is waiting.
    auto exitButton = [&form] { return form.findChild<QPushButton*>(QStringLiteral("ExitButton")); };
    ASSERT_TRUE(waitUntil([&] { return exitButton() && exitButton()->isVisible(); }));
    // Waited for separately, since this button may be made in a later frame than the exit button.
    ASSERT_TRUE(waitUntil(
        [&] { return form.findChild<QPushButton*>(QStringLiteral("ChangePlayerButton")); })); // the rest
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("ChangePlayerButton"))->isVisible());
    EXPECT_TRUE(view.isVisible(Ctl::ExitButton));
    EXPECT_FALSE(view.isVisible(Ctl::ChangePlayerButton));
    EXPECT_EQ(exitButton()->geometry(), QRect(4, 5, 57, 17));
}

// One label with the colours expected of it. Without a text colour, the search for text pixels is
// skipped.
struct FillCase {
    Ctl label;
    std::optional<QColor> fill; // none: the window shows through
    std::optional<QColor> text;
};

TEST(FormLabels, paintTheirFillBehindTextInTheirTextColour) {
    auto form = shownForm();
    const std::vector<FillCase> cases = {
        {Ctl::LevelSwatch1, QColor(255, 255, 255), {}},
        {Ctl::LevelSwatch2, QColor(192, 192, 192), {}},
        {Ctl::LevelSwatch3, QColor(255, 255, 0), {}},
        {Ctl::LevelSwatch4, QColor(128, 0, 0), {}},
        {Ctl::LevelSwatch5, QColor(0, 0, 255), {}}, // blue, so that the fifth level shows on the green window
        {Ctl::SecondsLabel, kGreen, QColor(0, 255, 0)},
        {Ctl::ScoreLabel, QColor(255, 255, 0), QColor(255, 0, 0)},
    };
    // Every label is shown before the grab, so a single image serves all the cases.
    for (const FillCase& c : cases) form->view().setVisible(c.label, true);
    const QImage shot = form->grab().toImage();
    for (const FillCase& c : cases) {
        const QRect r = form->control(c.label)->geometry();
        SCOPED_TRACE(form->control(c.label)->objectName().toStdString());
        // Sampled one pixel in from the bottom-right corner, where the text is not expected to
        // reach: a label 20 wide starting at x = 10 has right() = 29 and is read at 28.
        EXPECT_EQ(QColor(shot.pixel(r.right() - 1, r.bottom() - 1)), c.fill);
        if (!c.text) continue;
        // One pixel of the exact text colour is enough. Smoothed edges blend with the fill, but
        // the inside of a stroke keeps the pure colour. The flag in both loop conditions ends the
        // search at the first hit.
        bool textSeen = false;
        for (int y = r.top(); y <= r.bottom() && !textSeen; ++y)
            for (int x = r.left(); x <= r.right() && !textSeen; ++x)
                textSeen = QColor(shot.pixel(x, y)) == *c.text;
        EXPECT_TRUE(textSeen);
    }
}

TEST(FormLabels, scoreLabelSizesItselfToItsTextFromItsLeftAndTop) {
    auto form = shownForm();
    QWidget* score = form->control(Ctl::ScoreLabel);
    const QFontMetrics metrics(score->font());
    EXPECT_EQ(score->font().pixelSize(), 64);
    EXPECT_TRUE(score->font().bold());
    // The expected size is measured with the label's own font, so the test holds whichever font
    // the system supplies.
    EXPECT_EQ(score->geometry(),
              QRect(QPoint(1048, 0), QSize(metrics.horizontalAdvance(" Счёт: "), metrics.height())));
    // The geometry is read straight after this call, so the label must be resized within setText
    // and not by a later event.
    form->view().setText(Ctl::ScoreLabel, " 7 ");
    EXPECT_EQ(score->geometry(),
              QRect(QPoint(1048, 0), QSize(metrics.horizontalAdvance(" 7 "), metrics.height())));
    EXPECT_LT(score->width(), 214);
}

// Records the first widget a mouse press is delivered to: the control the player's click lands on.
class PressTarget : public QObject {
  public:
    // A filter on the application sees an event before the object it is meant for.
    PressTarget() { qApp->installEventFilter(this); }
    ~PressTarget() override { qApp->removeEventFilter(this); }
    QWidget* target = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press arrives at the QWindow first. That is no QWidget, so the cast leaves target
        // null and the following delivery, to the control, is the one kept. Once set, target is
        // not overwritten if the press is passed on to a parent.
        if (event->type() == QEvent::MouseButtonPress && !target) target = qobject_cast<QWidget*>(watched);
        // The event goes on its way, so the click still happens and a ClickRecorder can see it
        // too.
        return false;
    }
};

// One point where controls overlap: shown lists those made visible for the case, and onTop is the
// one that must get the press.
struct StackCase {
    const char* what;
    QPoint at;
    std::vector<Ctl> shown;
    Ctl onTop;
};

TEST(FormStacking, aClickOnOverlappingControlsReachesOnlyTheOneOnTop) {
    const std::vector<StackCase> cases = {
        {"congratulation card over a board picture",
         {300, 200},
         {Ctl::Slot2, Ctl::CardPicture},
         Ctl::CardPicture},
        {"congratulation card over the next picture",
         {850, 100},
         {Ctl::NextPicture, Ctl::CardPicture},
         Ctl::CardPicture},
        {"word box over a swatch", {300, 650}, {Ctl::LevelSwatch1, Ctl::WordBox1}, Ctl::WordBox1},
        {"wide word box over a swatch", {500, 660}, {Ctl::LevelSwatch2, Ctl::WordBox2}, Ctl::WordBox2},
        {"board picture over the start picture", {830, 196}, {Ctl::StartPicture, Ctl::Slot4}, Ctl::Slot4},
        {"next picture over a board picture", {800, 192}, {Ctl::Slot4, Ctl::NextPicture}, Ctl::NextPicture},
        {"next picture over the start picture",
         {820, 50},
         {Ctl::StartPicture, Ctl::NextPicture},
         Ctl::NextPicture},
        {"board picture over a profile picture", {900, 300}, {Ctl::BoyPicture, Ctl::Slot5}, Ctl::Slot5},
        {"last sticker over the one before", {1296, 730}, {Ctl::Sticker27, Ctl::Sticker28}, Ctl::Sticker28},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that controls shown for one cannot cover the point of the
        // next.
        auto form = shownForm();
        // Both are hidden first so that they cannot interfere with a case that does not name them.
        // A case that needs one lists it in shown, as the one with BoyPicture does.
        form->view().setVisible(Ctl::GirlPicture, false);
        form->view().setVisible(Ctl::BoyPicture, false);
        for (Ctl s : c.shown) form->view().setVisible(s, true);
        ClickRecorder clicks(*form);
        PressTarget press;
        clickAt(*form, c.at);
        // This is the proof of the hit. The recorder knows only controls with a clicked() signal,
        // so for a word box it may stay empty; the loop below merely rules out that another
        // control reported.
        EXPECT_EQ(press.target, form->control(c.onTop));
        for (Ctl reached : clicks.clicked()) EXPECT_EQ(reached, c.onTop);
    }
}

// The same point is clicked twice. The second click, with the slot enabled, shows that the first
// was refused because the slot was disabled and not because the point missed it.
TEST(FormStacking, aDisabledBoardPictureTakesNoClick) {
    auto form = shownForm();
    form->view().setVisible(Ctl::Slot2, true);
    form->view().setEnabled(Ctl::Slot2, false);
    ClickRecorder clicks(*form);
    clickAt(*form, {340, 212});
    EXPECT_TRUE(clicks.clicked().empty());
    form->view().setEnabled(Ctl::Slot2, true);
    clickAt(*form, {340, 212});
    EXPECT_EQ(clicks.clicked(), std::vector<Ctl>{Ctl::Slot2});
}

TEST(FormSpeedButtons, formOneGroupWhereThePressedOneStaysPressedAndStillClicks) {
    auto form = shownForm();
    for (int n = 1; n <= 6; ++n) form->view().setVisible(speedButton(n), true);
    auto* twelve = qobject_cast<QToolButton*>(form->control(Ctl::ExposureButton5));
    auto* six = qobject_cast<QToolButton*>(form->control(Ctl::ExposureButton2));
    ASSERT_TRUE(twelve && six);
    // None is pressed until the game shows the exposure in force.
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(qobject_cast<QToolButton*>(form->control(speedButton(n)))->isChecked());
    form->view().setPressed(Ctl::ExposureButton5, true);
    EXPECT_TRUE(twelve->isChecked());
    // With NoFocus, a click on one of these leaves the keyboard focus where it was, for instance
    // in a word box.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(form->control(speedButton(n))->focusPolicy(), Qt::NoFocus);

    QSignalSpy sixClicks(six, &QToolButton::clicked);
    clickAt(*form, {172, 15});
    EXPECT_TRUE(six->isChecked());
    EXPECT_FALSE(twelve->isChecked());
    // A click on the button already pressed must not release it, yet must still emit clicked():
    // hence two signals for two clicks.
    clickAt(*form, {172, 15});
    EXPECT_TRUE(six->isChecked());
    EXPECT_EQ(sixClicks.count(), 2);
    for (int n = 1; n <= 6; ++n) {
        if (speedButton(n) == Ctl::ExposureButton2) continue;
        EXPECT_FALSE(qobject_cast<QToolButton*>(form->control(speedButton(n)))->isChecked());
    }
    // Qt refuses to uncheck the checked button of an exclusive group through setChecked(false)
    // alone, so setPressed has to get round that for the group to end with none pressed.
    form->view().setPressed(Ctl::ExposureButton2, false); // an exposure none of the buttons stands for
    EXPECT_FALSE(six->isChecked());

    // «Авто» is one of the group: pressed by a click, it releases the numbers.
    form->view().setVisible(Ctl::AutoButton, true);
    // A number is pressed first, so that there is something for the click on the other button to
    // release.
    form->view().setPressed(Ctl::ExposureButton2, true);
    auto* automatic = qobject_cast<QToolButton*>(form->control(Ctl::AutoButton));
    ASSERT_NE(automatic, nullptr);
    clickAt(*form, {142, 43});
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(six->isChecked());
}

// The word-box lines of the contract test, also on the small screen: words that do not fit their box
// at the level's size are set smaller, on one line, wholly inside; words that fit keep the level's
// size; the text itself is kept.
TEST(FormWordBoxes, setTheirWordsInTheLargestSizeThatFitsTheBox) {
    for (const QSize size : {QSize(1366, 768), QSize(1024, 600)}) {
        auto form = shownForm(size);
        for (const WordBoxCase& c : kWordBoxCases) {
            SCOPED_TRACE(c.text);
            auto* edit = qobject_cast<QLineEdit*>(form->control(c.box));
            form->view().setText(c.box, c.text);
            // The size the word would have without shrinking. On the small screen the factor is
            // 1024 / 1366, about 0.75, so a 96 px font gives 72.
            const int designPx = qRound(form::control(c.box).font.px * form->factor());
            // Checked both ways: a word that does not fit must be set smaller, and one that fits
            // must keep its full size.
            EXPECT_EQ(edit->font().pixelSize() < designPx, c.shrinks);
            // Measured with the font now in use; the words must leave at least 4 px of the box's
            // width free.
            EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), edit->width() - 4);
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        }
    }
}

// A window size and what it must lead to: img1 is the place of Slot1, and wordBoxFontPx the font
// size of WordBox1.
struct ScaleCase {
    QSize window;
    double factor;
    QRectF area;
    QRect img1;
    int wordBoxFontPx;
};

TEST(FormScaling, theDesignAreaIsScaledUniformlyAndCentredWithGreenMargins) {
    // The factor is the smaller of width / 1366 and height / 768, and the space left over is
    // halved. For 2732 × 1600 that is 2, the area is 1536 high and starts at y = 32, and Slot1,
    // designed at y = 72, lands at 32 + 144 = 176. Edges are rounded, not widths: at 1000 × 384,
    // Slot1 runs from 170.5 to 271, so from 171 and 100 wide, while at 683 × 500 it runs from 12
    // to 112.5 and is 101 wide.
    const std::vector<ScaleCase> cases = {
        {{1366, 768}, 1.0, {0, 0, 1366, 768}, {24, 72, 201, 201}, 96},
        {{1366, 800}, 1.0, {0, 16, 1366, 768}, {24, 88, 201, 201}, 96},
        {{2732, 1600}, 2.0, {0, 32, 2732, 1536}, {48, 176, 402, 402}, 192},
        {{683, 500}, 0.5, {0, 58, 683, 384}, {12, 94, 101, 101}, 48},
        {{1000, 384}, 0.5, {158.5, 0, 683, 384}, {171, 36, 100, 101}, 48},
        {{1920, 1080}, 1920.0 / 1366, {0, 0.263543, 1920, 1079.473}, {34, 101, 282, 283}, 135},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.window.width());
        auto form = shownForm(c.window);
        // The expected numbers hold only if the window really got the size asked for.
        ASSERT_EQ(form->size(), c.window);
        EXPECT_NEAR(form->factor(), c.factor, 1e-9);
        const QRectF area = form->designArea();
        // The area is compared more loosely than the factor because the table gives some of its
        // values rounded to a few decimals.
        EXPECT_NEAR(area.x(), c.area.x(), 1e-3);
        EXPECT_NEAR(area.y(), c.area.y(), 1e-3);
        EXPECT_NEAR(area.width(), c.area.width(), 1e-3);
        EXPECT_NEAR(area.height(), c.area.height(), 1e-3);
        EXPECT_EQ(form->control(Ctl::Slot1)->geometry(), c.img1);
        EXPECT_EQ(form->control(Ctl::WordBox1)->font().pixelSize(), c.wordBoxFontPx);
        const QImage shot = form->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(c.window.width() - 1, c.window.height() - 1)), kGreen);
    }
}

// On a 1024 × 600 netbook the scale alone would set «Выход» at 8 px, its capitals 6 px tall; the
// floor of the form's text rule keeps it as tall as on the screen it was drawn for, inside its
// button. Ink: the rows and columns of the button that hold the caption's dark pixels.
TEST(FormScaling, theExitCaptionStaysReadableAndInsideItsButtonOnASmallScreen) {
    for (const QSize size : {QSize(1024, 600), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        auto form = shownForm(size);
        QWidget* exit = form->control(Ctl::ExitButton);
        EXPECT_EQ(exit->font().pixelSize(), 11);
        const QImage button = exit->grab().toImage();
        // The bounds start inside out, so the first dark pixel sets all four. With no ink at all,
        // bottom stays at -1 and the height check fails.
        int top = button.height(), bottom = -1, left = button.width(), right = -1;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 0; x < button.width(); ++x)
                if (qGray(button.pixel(x, y)) < 96) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        // Both rows count, so ink in rows 4 to 12 is 9 tall.
        EXPECT_GE(bottom - top + 1, 9) << "ink rows " << top << ".." << bottom;
        // A caption cut off by its button would have ink in the outermost column or row, so all
        // four edges must be free of it.
        EXPECT_GT(left, 0);
        EXPECT_LT(right, button.width() - 1);
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, button.height() - 1);
    }
}

// «Авто» with its longest caption: inside its button, clear of the row of numbers above it.
TEST(FormScaling, theAutoButtonsLongestCaptionFitsInsideItOnEitherScreen) {
    for (const QSize size : {QSize(1024, 600), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        auto form = shownForm(size);
        for (int n = 1; n <= kSpeedButtons; ++n) form->view().setVisible(speedButton(n), true);
        form->view().setText(Ctl::AutoButton, "Авто 12");
        // Measured in the pressed state, which the button has while this caption stands on it.
        form->view().setPressed(Ctl::AutoButton, true);
        auto* button = qobject_cast<QToolButton*>(form->control(Ctl::AutoButton));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Авто 12");
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 4);
        // intersects is true only when two places share a pixel, so buttons that merely touch are
        // accepted.
        for (int n = 1; n <= 6; ++n)
            EXPECT_FALSE(button->geometry().intersects(form->control(speedButton(n))->geometry())) << n;
    }
}

// The places are read straight after each resize, without waiting. Going back to the first size
// must give the first numbers exactly, which holds if places are worked out from the design each
// time and not from the current ones, where rounding would add up.
TEST(FormScaling, aResizedWindowPlacesItsControlsAgain) {
    auto form = shownForm();
    form->resize(2732, 1536);
    EXPECT_DOUBLE_EQ(form->factor(), 2.0);
    EXPECT_EQ(form->control(Ctl::CardPicture)->geometry(), QRect(416, 80, 1330, 946));
    form->resize(1366, 768);
    EXPECT_EQ(form->control(Ctl::CardPicture)->geometry(), QRect(208, 40, 665, 473));
}

} // namespace
} // namespace vext::test

namespace vext::test {
namespace {

// Resource names are case-sensitive, and an unknown one gives a null image instead of an error.
QImage builtIn(const char* name) {
    return QImage(QStringLiteral(":/assets/") + QLatin1String(name));
}

// Compared with an empty list, not just tested for being empty, so that a failure prints the names
// of the pictures.
TEST(FormPictures, everyBuiltInPictureDecodes) {
    auto form = shownForm();
    EXPECT_EQ(form->unreadBuiltInPictures(), std::vector<std::string>());
}

struct PictureCase {
    Ctl box;
    const char* picture;
};

// Each picture sits at the box's top-left at its own size; beyond it the window shows, and what
// would stick out of the box is cut off.
TEST(FormPictures, showTheirPictureAtTheTopLeftUnscaledAndClipped) {
    const std::vector<PictureCase> cases = {
        {Ctl::GirlPicture, "ImgGam1.jpg"},     {Ctl::BoyPicture, "imgGam2.jpg"},
        {Ctl::StartPicture, "ImgVperiod.jpg"}, {Ctl::NextPicture, "ImgContin.jpg"},
        {Ctl::CardPicture, "imgWinWin.jpg"},   {Ctl::Slot7, "Img7.bmp"},
        {Ctl::Sticker3, "imgS3.bmp"},          {Ctl::Sticker28, "imgS28.bmp"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.picture);
        auto form = shownForm();
        // Hidden so that neither can show through beside a smaller picture; the first two cases
        // then make theirs visible again.
        form->view().setVisible(Ctl::GirlPicture, false);
        form->view().setVisible(Ctl::BoyPicture, false);
        form->view().setVisible(c.box, true);
        // Both images are brought to RGB32, where each pixel reads as opaque, so pixel values can
        // be compared directly with each other and with qRgb.
        const QImage picture = builtIn(c.picture).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        const QRect box = form->control(c.box)->geometry().intersected(form->rect()); // Sticker28 ends at 769
        const QImage shot = form->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
        // boundedTo takes the smaller width and the smaller height separately: a 100 × 50 picture
        // in an 80 × 60 box shows 80 × 50 of itself.
        const QSize shown = picture.size().boundedTo(box.size());
        // Wrong pixels are counted, so a misplaced picture gives one failure and not thousands.
        int wrong = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const QRgb expected =
                    x < shown.width() && y < shown.height() ? picture.pixel(x, y) : qRgb(0, 128, 0);
                wrong += shot.pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(FormPictures, aPictureDrawnIntoABoardSlotCoversOnlyItsOwnSizeOfTheEarlierOne) {
    auto form = shownForm();
    form->view().setVisible(Ctl::Slot1, true);
    QImage big(200, 200, QImage::Format_RGB32);
    big.fill(QColor(10, 20, 30));
    QImage small(120, 80, QImage::Format_RGB32);
    small.fill(QColor(200, 100, 50));
    // Two draws into the same slot: the second is painted over the first and does not replace it.
    form->view().drawPicture(Ctl::Slot1, QtPicture(big));
    form->view().drawPicture(Ctl::Slot1, QtPicture(small));
    form->view().drawPicture(Ctl::Slot2, QtPicture(small)); // another slot's bitmap is its own
    const QImage shot = form->grab().toImage();
    // Slot1 begins at (24, 72), and the small picture fills its columns 0 to 119 and rows 0 to 79.
    // This is its last pixel; the next column to the right must still show the big one.
    EXPECT_EQ(shot.pixelColor(24 + 119, 72 + 79), QColor(200, 100, 50));
    EXPECT_EQ(shot.pixelColor(24 + 120, 72 + 79), QColor(10, 20, 30));
    // Row 199 is the last of the big picture, well below the small one.
    EXPECT_EQ(shot.pixelColor(24 + 50, 72 + 199), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(24 + 200, 72 + 100), QColor(0, 128, 0)); // the box's 201st column
}

} // namespace
} // namespace vext::test
