/*
 * Builds the game's window from Qt widgets and joins it to the game in both directions. The game
 * acts on the window through Impl, its View, while clicks and timeouts go back to the game's
 * handlers once attach() has supplied one. Widgets sit in an array indexed by Ctl, so the name
 * table and the stacking list must agree with that enum. One scale and one origin turn design
 * coordinates into window ones; placeControls() recomputes them at each resize, and both widget
 * placement and painting use them.
 */
#include "tfvext.h"

#include "design.h"
#include "fill_label.h"
#include "picture_box.h"
#include "sound.h"
#include "surface.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace vext {

namespace {

const QString kCaption = QStringLiteral("Быстрое чтение");

// The controls' names, in the order of Ctl; a built-in picture is named after its control.
const std::array<const char*, kControlCount> kNames = {
    "BitBExit",     "EdW1",         "EdW2",         "EdW3",         "EdW4",         "EdW5",
    "LbU1",         "LbU2",         "LbU3",         "LbU4",         "LbU5",         "ImgGam1",
    "imgGam2",      "ImgVperiod",   "LbTimer",      "Img1",         "Img2",         "Img3",
    "Img4",         "Img5",         "Img6",         "Img7",         "Img8",         "Img9",
    "Img10",        "Img11",        "Img12",        "ImgContin",    "SpeedButton1", "SpeedButton2",
    "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "LbCountRight", "imgS1",
    "imgS2",        "imgS3",        "imgS4",        "imgS5",        "imgS6",        "imgS7",
    "imgS8",        "imgS9",        "imgS10",       "imgS11",       "imgS12",       "imgS13",
    "imgS14",       "imgS15",       "imgS16",       "imgS17",       "imgS18",       "imgS19",
    "imgS20",       "imgS21",       "imgS22",       "imgS23",       "imgS24",       "imgS25",
    "imgS26",       "imgS27",       "imgS28",       "imgWinWin"};

// The name serves as the widget's object name and as the stem of its picture file, so a change in
// the table affects both.
QString nameOf(Ctl c) {
    return QString::fromLatin1(kNames[static_cast<std::size_t>(indexOf(c))]);
}

bool isJpegPicture(Ctl c) {
    return c == Ctl::ImgGam1 || c == Ctl::imgGam2 || c == Ctl::ImgVperiod || c == Ctl::ImgContin ||
           c == Ctl::imgWinWin;
}

// Img1 gives Img1.bmp and imgGam2 gives imgGam2.jpg. Resource paths are case-sensitive, so the
// mixed capitals of the names matter.
QString pictureFile(Ctl c) {
    return nameOf(c) + (isJpegPicture(c) ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
}

// Tahoma where the system has it; otherwise DejaVu Sans, which the game installs.
const QString& fontFamily() {
    // Looked up once, at the first call, which must come after the application object exists
    // because the font database needs it.
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Tahoma"))
                                      ? QStringLiteral("Tahoma")
                                      : QStringLiteral("DejaVu Sans");
    return family;
}

QFont fontAt(design::TextLook look, double f) {
    QFont font(fontFamily());
    // Rounded to whole pixels, half upwards: 15 px at a factor of 1.5 is 22.5 and becomes 23. The
    // floor of 1 is there because Qt refuses a pixel size of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(look.pixelSize * f))));
    font.setBold(look.bold);
    return font;
}

// The order in which controls lie on one another, bottom first: labels, speed buttons and pictures
// in their layers, then the edit boxes and the exit button above them all.
std::vector<Ctl> stackingOrder() {
    // create() makes the widgets in this order, and Qt lays a later sibling over an earlier one. A
    // control left out would have no widget, and placeControls() would then use a null pointer.
    std::vector<Ctl> order;
    for (int n = 1; n <= 5; ++n) order.push_back(swatch(n));
    order.insert(order.end(), {Ctl::ImgGam1, Ctl::imgGam2, Ctl::ImgVperiod, Ctl::LbTimer});
    for (int k = 1; k <= 12; ++k) order.push_back(slot(k));
    order.insert(order.end(), {Ctl::ImgContin, Ctl::SpeedButton4, Ctl::SpeedButton1, Ctl::SpeedButton2,
                               Ctl::SpeedButton3, Ctl::SpeedButton5, Ctl::SpeedButton6, Ctl::LbCountRight});
    for (int k = 1; k <= 28; ++k) order.push_back(sticker(k));
    order.insert(order.end(),
                 {Ctl::imgWinWin, Ctl::BitBExit, Ctl::EdW5, Ctl::EdW4, Ctl::EdW3, Ctl::EdW2, Ctl::EdW1});
    return order;
}

} // namespace

struct TFVext::Impl final : View {
    explicit Impl(TFVext& owner) : form(owner) {}

    TFVext& form;
    // Null until attach(); not owned. Events that arrive before then are dropped.
    Game* game = nullptr;
    // The form is the parent of each widget and deletes it; these are only pointers for lookup.
    std::array<QWidget*, kControlCount> widgets{};
    QButtonGroup* speedGroup = nullptr;
    Surface surface{design::kArea, design::qcolor(colour::green)};
    SoundBank* sounds = nullptr;
    QTimer* timer1 = nullptr;
    QTimer* exposureTimer = nullptr;
    QStringList brokenPictures;
    // Window pixels per design pixel, the same in both directions so that the picture keeps its
    // proportions.
    double f = 1.0;
    // Where the design area's top left corner lies in the window; above zero where margins are
    // left beside or above it.
    QPointF origin;
    bool errorOpen = false;
    bool closing = false;      // the game has asked to close: let the window go
    bool inCloseEvent = false; // the game's exit handler runs from a close request

    // Null when the control is of another class, which lets drawPicture() pass over a control that
    // is not a picture box.
    template <class W> W* as(Ctl c) const {
        return qobject_cast<W*>(widgets[static_cast<std::size_t>(indexOf(c))]);
    }
    QWidget* widget(Ctl c) const { return widgets[static_cast<std::size_t>(indexOf(c))]; }

    void create();
    void placeControls();
    // The edges are rounded, not the sizes, so that neighbours still meet. At a factor of 1.5 and
    // origin 0, a box from 1 to 2 lands on 2 to 3 and the next, from 2 to 3, on 3 to 5: no gap and
    // no overlap, though the widths differ.
    QRect toWindow(const QRect& r) const {
        const int left = static_cast<int>(std::lround(origin.x() + r.left() * f));
        const int top = static_cast<int>(std::lround(origin.y() + r.top() * f));
        const int right = static_cast<int>(std::lround(origin.x() + (r.left() + r.width()) * f));
        const int bottom = static_cast<int>(std::lround(origin.y() + (r.top() + r.height()) * f));
        return {left, top, right - left, bottom - top};
    }
    void fitScoreLabel();
    template <class Handler> void toGame(Handler handler) {
        if (game) (game->*handler)();
    }

    // View
    void setVisible(Ctl c, bool visible) override { widget(c)->setVisible(visible); }
    // Asks whether the control itself was hidden: Qt's isVisible() would be false for all of them
    // while the window is not on the screen.
    bool isVisible(Ctl c) const override { return !widget(c)->isHidden(); }
    void setText(Ctl c, const QString& text) override;
    void setEnabled(Ctl c, bool enabled) override { widget(c)->setEnabled(enabled); }
    void drawPicture(Ctl c, const QImage& picture) override {
        if (auto* box = as<PictureBox>(c)) box->drawOnto(picture);
    }
    void setPen(Rgb c) override { surface.setPen(design::qcolor(c)); }
    void setBrush(Rgb c) override { surface.setBrush(design::qcolor(c)); }
    void drawRect(int x1, int y1, int x2, int y2) override {
        const QRect changed = surface.drawRect(x1, y1, x2, y2);
        // One pixel more on each side covers what rounding leaves out when the bitmap is scaled.
        if (!changed.isEmpty()) form.update(toWindow(changed).adjusted(-1, -1, 1, 1));
    }
    void preloadSound(const QString& file) override { sounds->preload(file); }
    void playSound(const QString& file) override { sounds->play(file); }
    bool ask(const QString& question) override;
    void showError(const QString& message) override;
    // Starting it again while it runs begins the wait anew. A negative time becomes 0, which fires
    // as soon as the event loop is free.
    void startExposureTimer(int ms) override { exposureTimer->start(std::max(0, ms)); }
    void stopExposureTimer() override { exposureTimer->stop(); }
    void close() override {
        // Set first, because QWidget::close() leads to closeEvent(), which reads it. When the call
        // already comes from there, the flag alone is enough: closeEvent() looks at it once the
        // game's handler returns.
        closing = true;
        if (!inCloseEvent) form.QWidget::close();
    }
};

void TFVext::Impl::create() {
    const QColor windowText = Qt::black;
    auto label = [&](std::optional<QColor> fill, QColor text) { return new FillLabel(fill, text, &form); };
    auto picture = [&](Ctl c) {
        QImage image(QStringLiteral(":/assets/") + pictureFile(c));
        // An unreadable picture is only noted and its box still made, so the window comes up and
        // builtInPicturesProblem() can name the file.
        if (image.isNull()) brokenPictures << pictureFile(c);
        return new PictureBox(std::move(image), &form);
    };

    for (Ctl c : stackingOrder()) {
        QWidget* w = nullptr;
        switch (c) {
        case Ctl::LbU1:
            w = label(design::qcolor(colour::white), windowText);
            break;
        case Ctl::LbU2:
            w = label(design::qcolor(colour::silver), windowText);
            break;
        case Ctl::LbU3:
            w = label(design::qcolor(colour::yellow), windowText);
            break;
        case Ctl::LbU4:
            w = label(design::qcolor(colour::maroon), windowText);
            break;
        case Ctl::LbU5:
            w = label(std::nullopt, windowText);
            break;
        case Ctl::LbTimer: {
            auto* l = label(design::qcolor(colour::green), design::qcolor(colour::lime));
            l->setText(QStringLiteral("T3"));
            w = l;
            break;
        }
        case Ctl::LbCountRight: {
            auto* l = label(design::qcolor(colour::yellow), design::qcolor(colour::red));
            l->setText(QStringLiteral(" Счёт: "));
            w = l;
            break;
        }
        case Ctl::SpeedButton1:
        case Ctl::SpeedButton2:
        case Ctl::SpeedButton3:
        case Ctl::SpeedButton4:
        case Ctl::SpeedButton5:
        case Ctl::SpeedButton6: {
            static constexpr const char* captions[] = {"4", "6", "8", "10", "12", "2"};
            // The captions follow the buttons' numbers, not the size of the value: SpeedButton4
            // has index 3 and shows 10, SpeedButton6 has index 5 and shows 2. The subtraction
            // needs the six to be consecutive in Ctl.
            const int n = indexOf(c) - indexOf(Ctl::SpeedButton1);
            auto* b = new QToolButton(&form);
            b->setText(QString::fromLatin1(captions[n]));
            b->setCheckable(true);
            // A click on a speed button leaves the keyboard focus where it was, for instance in a
            // word box.
            b->setFocusPolicy(Qt::NoFocus);
            if (!speedGroup) speedGroup = new QButtonGroup(&form);
            speedGroup->addButton(b);
            w = b;
            break;
        }
        case Ctl::BitBExit:
            w = new QPushButton(QStringLiteral("Выход"), &form);
            break;
        case Ctl::EdW1:
        case Ctl::EdW2:
        case Ctl::EdW3:
        case Ctl::EdW4:
        case Ctl::EdW5:
            w = new QLineEdit(&form);
            break;
        default:
            w = picture(c);
            break;
        }
        w->setObjectName(nameOf(c));
        // Hidden explicitly, since Qt would otherwise show the children along with the form. What
        // is not shown below waits for the game's setVisible().
        w->hide();
        widgets[static_cast<std::size_t>(indexOf(c))] = w;
    }
    // The score label sizes itself to its text, keeping its left and top.
    QObject::connect(as<FillLabel>(Ctl::LbCountRight), &FillLabel::textChanged, &form,
                     [this] { fitScoreLabel(); });
    speedGroup->setExclusive(true);
    // The button showing 12 starts pressed. setChecked() does not emit clicked, so no handler of
    // the game runs for it.
    as<QToolButton>(Ctl::SpeedButton5)->setChecked(true);
    widget(Ctl::ImgGam1)->show();
    widget(Ctl::imgGam2)->show();

    // Each call puts the second widget right after the first, so the calls must follow the chain:
    // the exit button, then the word boxes from 5 down to 1.
    QWidget::setTabOrder(widget(Ctl::BitBExit), widget(Ctl::EdW5));
    QWidget::setTabOrder(widget(Ctl::EdW5), widget(Ctl::EdW4));
    QWidget::setTabOrder(widget(Ctl::EdW4), widget(Ctl::EdW3));
    QWidget::setTabOrder(widget(Ctl::EdW3), widget(Ctl::EdW2));
    QWidget::setTabOrder(widget(Ctl::EdW2), widget(Ctl::EdW1));

    // Events of the controls, each to the game's handler of that name.
    auto onClick = [this](Ctl c, void (Game::*handler)()) {
        // The three classes have clicked signals of their own, so the widget's class decides which
        // is connected. A control of another kind, such as a line edit, would stay unconnected
        // without notice.
        QWidget* w = widget(c);
        if (auto* l = qobject_cast<FillLabel*>(w))
            QObject::connect(l, &FillLabel::clicked, &form, [this, handler] { toGame(handler); });
        else if (auto* p = qobject_cast<PictureBox*>(w))
            QObject::connect(p, &PictureBox::clicked, &form, [this, handler] { toGame(handler); });
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            QObject::connect(b, &QAbstractButton::clicked, &form, [this, handler] { toGame(handler); });
    };
    onClick(Ctl::BitBExit, &Game::BitBExitClick);
    onClick(Ctl::LbU1, &Game::LbU1Click);
    onClick(Ctl::LbU2, &Game::LbU2Click);
    onClick(Ctl::LbU3, &Game::LbU3Click);
    onClick(Ctl::LbU4, &Game::LbU4Click);
    onClick(Ctl::LbU5, &Game::LbU5Click);
    onClick(Ctl::ImgGam1, &Game::ImgGam1Click);
    onClick(Ctl::imgGam2, &Game::imgGam2Click);
    onClick(Ctl::ImgVperiod, &Game::ImgVperiodClick);
    onClick(Ctl::ImgContin, &Game::ImgContinClick);
    onClick(Ctl::SpeedButton1, &Game::SpeedButton1Click);
    onClick(Ctl::SpeedButton2, &Game::SpeedButton2Click);
    onClick(Ctl::SpeedButton3, &Game::SpeedButton3Click);
    onClick(Ctl::SpeedButton4, &Game::SpeedButton4Click);
    onClick(Ctl::SpeedButton5, &Game::SpeedButton5Click);
    onClick(Ctl::SpeedButton6, &Game::SpeedButton6Click);
    onClick(Ctl::imgWinWin, &Game::imgWinWinClick);
    for (int k = 1; k <= 12; ++k)
        QObject::connect(as<PictureBox>(slot(k)), &PictureBox::clicked, &form, [this, k] {
            // The twelve pictures share one handler and pass their number, 1 to 12, which is why
            // they do not go through onClick.
            if (game) game->ImgClick(k);
        });

    sounds = new SoundBank(&form);
    timer1 = new QTimer(&form);
    // Only set up here; attach() starts it, so that it does not tick without a game.
    timer1->setInterval(design::kTimer1Interval);
    QObject::connect(timer1, &QTimer::timeout, &form, [this] { toGame(&Game::Timer1Timer); });
    exposureTimer = new QTimer(&form);
    exposureTimer->setSingleShot(true);
    exposureTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may be 5 % late from 2 s on
    QObject::connect(exposureTimer, &QTimer::timeout, &form, [this] { toGame(&Game::ExposureTimer); });
}

void TFVext::Impl::placeControls() {
    const QSizeF area = design::kArea;
    // The smaller ratio makes the whole area fit. An area of 800 by 600 in a window of 1920 by
    // 1080 would give the lesser of 2.4 and 1.8, so 1440 by 1080 with margins of 240 at left and
    // right.
    f = std::min(form.width() / area.width(), form.height() / area.height());
    // A window without width or height would give 0 and shrink everything to nothing.
    if (f <= 0) f = 1.0;
    origin = QPointF((form.width() - area.width() * f) / 2, (form.height() - area.height() * f) / 2);
    // Unscaled, the bitmap should fall on whole pixels: a spare width of 1 would put the origin at
    // 0.5, and this makes it 0.
    if (f == 1.0) origin = QPointF(std::floor(origin.x()), std::floor(origin.y()));

    const QFont plain = fontAt({design::kDefaultFontPx, false}, f);
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        QWidget* w = widget(c);
        w->setGeometry(toWindow(design::place(c)));
        // Picture boxes scale their image by the factor; the others get the plain font here, which
        // the lines after the loop replace for controls with a look of their own.
        if (auto* box = qobject_cast<PictureBox*>(w))
            box->setScale(f);
        else
            w->setFont(plain);
    }
    for (int n = 1; n <= 5; ++n) widget(wordBox(n))->setFont(fontAt(design::kWordBoxLook[n], f));
    for (int n = 1; n <= 6; ++n) widget(speedButton(n))->setFont(fontAt(design::kSpeedButtonLook, f));
    widget(Ctl::LbTimer)->setFont(fontAt(design::kTimerLook, f));
    widget(Ctl::LbCountRight)->setFont(fontAt(design::kScoreLook, f));
    // Must come after the geometry and the font: the loop gave the label its design size, and the
    // text's size depends on the font just set.
    fitScoreLabel();
    form.update();
}

void TFVext::Impl::fitScoreLabel() {
    auto* score = as<FillLabel>(Ctl::LbCountRight);
    // Changes only the size, so the top left corner stays. It runs after each change of text as
    // well as after each placement.
    score->resize(score->textSize());
}

void TFVext::Impl::setText(Ctl c, const QString& text) {
    QWidget* w = widget(c);
    // Text reaches labels and edit boxes only; for buttons and pictures the call does nothing. On
    // the score label it also sets off fitScoreLabel() through textChanged.
    if (auto* l = qobject_cast<FillLabel*>(w)) {
        l->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0); // the words from their start, as long as they fit
    }
}

bool TFVext::Impl::ask(const QString& question) {
    QMessageBox box(QMessageBox::Warning, kCaption, question, QMessageBox::NoButton, &form);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape or closing the box counts as no, while Enter takes the default, yes.
    box.setEscapeButton(no);
    // Waits in an event loop of its own, so timers go on firing into the game while the question
    // is open.
    box.exec();
    return box.clickedButton() == yes;
}

void TFVext::Impl::showError(const QString& message) {
    if (errorOpen) return; // the box already open tells the player enough
    // exec() below keeps handling events, so a timer's handler may report another error before
    // this one is dismissed; the flag keeps boxes from piling up.
    errorOpen = true;
    QMessageBox box(QMessageBox::Critical, kCaption, message, QMessageBox::NoButton, &form);
    box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.exec();
    errorOpen = false;
}

TFVext::TFVext(QWidget* parent) : QWidget(parent), d_(std::make_unique<Impl>(*this)) {
    setWindowTitle(kCaption);
    setWindowFlag(Qt::FramelessWindowHint);
    // Tells Qt not to clear the background first, so paintEvent() has to cover the whole window
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    d_->create();
    resize(design::kArea);
    // Called directly because Qt holds back the resize event of a hidden window until it is shown,
    // and the controls should have their places before that.
    d_->placeControls();
}

TFVext::~TFVext() = default;

View& TFVext::view() {
    return *d_;
}

void TFVext::attach(Game& game) {
    // The game is set before the first tick can arrive. The window keeps only a pointer, so the
    // game must live as long as events can reach it.
    d_->game = &game;
    d_->timer1->start();
}

// Empty when all is well, otherwise one line per problem. Without JPEG support both lines appear,
// as the .jpg pictures then fail to load too.
QString TFVext::builtInPicturesProblem() const {
    QStringList problems;
    if (!d_->brokenPictures.isEmpty())
        problems << QStringLiteral("Не удалось прочитать встроенные картинки: %1.")
                        .arg(d_->brokenPictures.join(QStringLiteral(", ")));
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        problems << QStringLiteral("Картинки JPEG не читаются: нет модуля изображений JPEG "
                                   "(Qt imageformats/libqjpeg, библиотека libjpeg).");
    return problems.join(QLatin1Char('\n'));
}

void TFVext::showOnScreen() {
    QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    // Takes the full screen, panels included; the resize that follows places the controls anew.
    if (where) setGeometry(where->geometry());
    show();
    raise();
    activateWindow();
}

QWidget* TFVext::control(Ctl c) const {
    // The index goes straight into the array, so a value outside Ctl's range gives null instead of
    // reading past its end.
    if (indexOf(c) < 0 || indexOf(c) >= kControlCount) return nullptr;
    return d_->widget(c);
}

double TFVext::factor() const {
    return d_->f;
}

// In window coordinates and not rounded, so its edges may lie between pixels when the window is
// scaled.
QRectF TFVext::designArea() const {
    return {d_->origin, QSizeF(design::kArea) * d_->f};
}

void TFVext::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Paints the margins around the design area too, which the bitmap does not reach.
    painter.fillRect(rect(), design::qcolor(colour::green));
    if (d_->f == 1.0)
        painter.drawImage(d_->origin, d_->surface.image());
    else
        painter.drawImage(designArea(), d_->surface.image());
}

void TFVext::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d_->placeControls();
}

// Closing by any other way than the exit button still asks and saves, as the exit button does.
void TFVext::closeEvent(QCloseEvent* event) {
    if (!d_->closing && d_->game) {
        d_->inCloseEvent = true;
        // If the player agrees, the game calls the view's close(), which sets closing; if not, the
        // flag stays false and the window remains. inCloseEvent keeps that call from closing the
        // window a second time from within.
        d_->game->BitBExitClick();
        d_->inCloseEvent = false;
    } else {
        // Either the game has already agreed or none is attached, so there is nothing to ask.
        d_->closing = true;
    }
    if (d_->closing)
        event->accept();
    else
        event->ignore();
}

} // namespace vext
