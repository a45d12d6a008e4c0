#include "game_form.h"

#include "bitmap_decode.h"
#include "class_grid_view.h"
#include "dialogs.h"
#include "exposure_buttons.h"
#include "exposure_frames.h"
#include "fill_label.h"
#include "game_picture.h"
#include "one_box.h"
#include "picture_box.h"
#include "reasons.h"
#include "sounds.h"
#include "speech.h"
#include "surface_log.h"
#include "word_box.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

#if __has_include(<xcb/xcb.h>) && defined(VEXT_WITH_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define VEXT_SCREEN_SYNC 1
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <optional>

namespace vext {

namespace {

QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QRect qrect(form::Rect r) {
    return {r.x, r.y, r.w, r.h};
}

// The form's first family the system has (DejaVu Sans comes with the package).
const QString& fontFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        return qstr(
            form::chooseFontFamily([&installed](std::string_view f) { return installed.contains(qstr(f)); }));
    }();
    return family;
}

QFont fontAt(const form::Control& control, const form::Fit& fit) {
    QFont font(fontFamily());
    font.setPixelSize(fit.textPx(control));
    font.setBold(control.font.bold);
    return font;
}

// Returns once the display has carried out every drawing request sent so far (on X11 a round trip
// to the server; elsewhere at once): the moment what was painted is on the screen.
void waitForScreen() {
#ifdef VEXT_SCREEN_SYNC
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return; // offscreen has one too
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

} // namespace

struct GameForm::Impl final : View {
    explicit Impl(GameForm& owner) : form(owner) {}

    GameForm& form;
    GameEvents* game = nullptr;
    // The controls the start screen shows are made with the window; each of the others when the
    // game first asks for it, and the rest once the first frame is out (makeTheRest): the first
    // frame waits for none of the some sixty it does not show, nor for their fonts.
    mutable std::array<QWidget*, kControlCount> widgets{};
    // A control the game shows or hides before the first frame is out, not yet made: made in the
    // turn after it, so that the first frame (the medallions on green) waits for no font.
    std::array<std::optional<bool>, kControlCount> shownLater{};
    bool allMade = false;
    bool placed = false; // the window has its size: a control made now is placed at once
    form::ExposureButtons speedGroup;
    ClassGridView* classGrid = nullptr;
    // The child in play, drawn on the window under the controls; an empty name for none.
    std::string childInPlay;
    QImage childInPlayPicture;
    form::SurfaceLog surface;
    Sounds* sounds = nullptr;
    SystemVoice* systemVoice = nullptr;
    WindowSpeech* speech = nullptr;
    QTimer* secondTimer = nullptr;
    QTimer* exposureTimer = nullptr;
    QElapsedTimer clock; // monotonic
    form::ExposureFrames exposure{{[this] { return double(clock.nsecsElapsed()) / 1e6; },
                                   [this](int ms) { exposureTimer->start(ms); },
                                   [this] { exposureTimer->stop(); }}};
    QStringList brokenPictures;
    form::Fit fit;
    bool framed = false;     // the first frame has been painted
    bool restPosted = false; // the frame after it, with the controls shown later, too
    form::OneErrorBox errorBox;
    bool closing = false;      // the game has asked to close: let the window go
    bool inCloseEvent = false; // the game's exit handler runs from a close request

    // The font database made ready in a worker thread while the first frame goes to the screen:
    // every font of the system listed and the game's chosen. The first text laid out waits for it
    // (Qt's font database may be used from any thread, behind its own lock; not the fonts
    // themselves, which Qt keeps per thread).
    std::future<void> fontsReady;
    void prepareFonts() {
        fontsReady = std::async(std::launch::async, [] { fontFamily(); });
    }

    void checkPictures();
    void checkJpegReader();

    template <class W> W* as(Ctl c) const { return qobject_cast<W*>(widget(c)); }
    bool made(Ctl c) const { return widgets[static_cast<std::size_t>(indexOf(c))] != nullptr; }
    QWidget* widget(Ctl c) const {
        QWidget*& w = widgets[static_cast<std::size_t>(indexOf(c))];
        if (!w) w = const_cast<Impl*>(this)->makeControl(c);
        return w;
    }

    void create();
    QWidget* make(const form::Control& control);
    QWidget* makeControl(Ctl c);
    void makeTheRest();
    bool makeShownLater();
    void finishStart();
    bool startFinished = false;
    void placeControls();
    void place(const form::Control& control, QWidget* w);
    QRect toWindow(form::Rect r) const { return qrect(fit.toWindow(r)); }
    void fitToText(Ctl c);
    void fitWordBox(Ctl c);
    void toGame(Ctl c) {
        if (game) game->click(c);
    }

    // View
    void setVisible(Ctl c, bool visible) override {
        exposure.visibilityChanged(c, visible);
        if (!framed && !made(c) && !isSlot(c))
            shownLater[static_cast<std::size_t>(indexOf(c))] = visible;
        else if (isSlot(c))
            as<PictureBox>(c)->setShown(visible);
        else
            widget(c)->setVisible(visible);
    }
    bool isVisible(Ctl c) const override {
        if (const auto& later = shownLater[static_cast<std::size_t>(indexOf(c))]) return *later;
        return isSlot(c) ? as<PictureBox>(c)->isShown() : !widget(c)->isHidden();
    }
    void setText(Ctl c, const std::string& text) override;
    void setEnabled(Ctl c, bool enabled) override { widget(c)->setEnabled(enabled); }
    void setPressed(Ctl c, bool pressed) override;
    PictureRef decodeBitmap(const std::string& bytes, std::string* error) override {
        return decodeBmp(bytes, error);
    }
    void drawPicture(Ctl c, const Picture& picture) override {
        if (auto* box = as<PictureBox>(c)) box->drawOnto(static_cast<const QtPicture&>(picture).image);
    }
    void showWordOver(Ctl c, const std::string& word) override {
        QFont font(fontFamily());
        font.setBold(form::kWordCaption.font.bold);
        if (auto* box = as<PictureBox>(c)) box->setWordOver(qstr(word), font);
    }
    void setPen(Rgb c) override { surface.setPen(c); }
    void setBrush(Rgb c) override { surface.setBrush(c); }
    void drawRect(int x1, int y1, int x2, int y2) override {
        repaintSurface(surface.drawRect(x1, y1, x2, y2));
    }
    void frameSlot(Ctl c, bool on) override { repaintSurface(surface.frameSlot(c, on)); }
    // A surface rectangle just drawn, painted at the next frame.
    void repaintSurface(const form::Rect& changed) {
        if (changed.w > 0) form.update(toWindow(changed).adjusted(-1, -1, 1, 1));
    }
    void preloadSound(const std::string& file) override { sounds->preload(qstr(file)); }
    void playSound(const std::string& file) override { sounds->play(qstr(file)); }
    bool ask(const std::string& question, Answer byDefault) override;
    void showError(const std::string& message) override;
    void startExposureTimer(int ms) override { exposure.start(ms); }
    void stopExposureTimer() override { exposure.stop(); }
    int exposureLeadMs() const override { return exposure.leadMs(); }
    PictureRef medallionPicture(Ctl c) override {
        const auto* box = as<PictureBox>(c);
        if (!box || box->picture().isNull()) return nullptr;
        return std::make_shared<QtPicture>(box->picture());
    }
    void showClass(const std::vector<ClassCell>& cells) override {
        std::vector<ClassGridView::Child> children;
        for (const ClassCell& cell : cells)
            children.push_back({qstr(cell.name), cell.picture
                                                     ? static_cast<const QtPicture&>(*cell.picture).image
                                                     : QImage()});
        classGrid->setChildren(std::move(children));
    }
    void showChildInPlay(const ClassCell& child) override {
        childInPlay = child.name;
        childInPlayPicture = child.picture ? static_cast<const QtPicture&>(*child.picture).image : QImage();
        form.update(childInPlayArea(form.size()));
    }
    void close() override {
        closing = true;
        if (!inCloseEvent) form.QWidget::close();
    }
};

QWidget* GameForm::Impl::make(const form::Control& control) {
    const Ctl c = control.ctl;
    switch (control.kind) {
    case form::Kind::Label: {
        auto* l = new FillLabel(control.fill ? std::optional<QColor>(qcolor(*control.fill)) : std::nullopt,
                                qcolor(control.textColour), &form);
        l->setText(qstr(control.caption));
        QObject::connect(l, &FillLabel::clicked, &form, [this, c] { toGame(c); });
        return l;
    }
    case form::Kind::SpeedButton: {
        auto* b = new QToolButton(&form);
        b->setText(qstr(control.caption));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QAbstractButton::clicked, &form, [this, c] {
            speedGroup.clicked(
                c, [this](Ctl button, bool pressed) { as<QToolButton>(button)->setChecked(pressed); });
            as<QToolButton>(c)->setChecked(true); // the click itself let a pressed one go
            toGame(c);
        });
        return b;
    }
    case form::Kind::Button: {
        auto* b = new QPushButton(qstr(control.caption), &form);
        QObject::connect(b, &QAbstractButton::clicked, &form, [this, c] { toGame(c); });
        return b;
    }
    case form::Kind::Edit:
        return new QLineEdit(&form);
    case form::Kind::Picture: {
        // The start screen's pictures were decoded when the game was built, for its first frame;
        // the others are decoded when first needed, so that the first frame waits for nothing it
        // does not show; their headers are checked with the window (checkPictures).
        const QString file = qstr(control.picture);
        const QString path = QStringLiteral(":/assets/") + file;
        PictureBox* p = nullptr;
        if (control.visibleAtStart) {
            QImage image = decodedAtBuild(file);
            if (image.isNull()) image = readPictureFile(path);
            if (image.isNull() && !brokenPictures.contains(file)) brokenPictures << file;
            p = new PictureBox(std::move(image), &form);
        } else {
            p = new PictureBox(path, &form);
        }
        QObject::connect(p, &PictureBox::clicked, &form, [this, c] { toGame(c); });
        return p;
    }
    }
    return nullptr;
}

// A control of the form, made and stacked above those made before it, and placed once the window
// has its size.
QWidget* GameForm::Impl::makeControl(Ctl c) {
    const form::Control& control = form::control(c);
    QWidget* w = make(control);
    w->setObjectName(qstr(control.name));
    if (isSlot(c)) {
        static_cast<PictureBox*>(w)->setShown(control.visibleAtStart);
        w->setVisible(true);
    } else if (auto& later = shownLater[static_cast<std::size_t>(indexOf(c))]) {
        w->setVisible(*later);
        later.reset();
    } else {
        w->setVisible(control.visibleAtStart);
    }
    if (control.sizesToText)
        QObject::connect(static_cast<FillLabel*>(w), &FillLabel::textChanged, &form,
                         [this, c] { fitToText(c); });
    // The first paint of the words, and of the board after them; each is on the screen once the
    // frame is flushed, after the paint returns to the event loop.
    if (isWordBox(c)) w->setProperty("vextWordBox", true);
    if (isWordBox(c) || isSlot(c)) w->installEventFilter(&form);
    widgets[static_cast<std::size_t>(indexOf(c))] = w;
    if (placed) place(control, w);
    return w;
}

// Every control made, and all of them laid on one another in the form's order, the class under
// them all: it is drawn on the window's green as the Windows edition draws it, and the controls shown
// with it (the exit button) stay within reach.
void GameForm::Impl::makeTheRest() {
    if (allMade) return;
    allMade = true;
    classGrid->lower();
    for (Ctl c : form::kStacking) widget(c)->raise();
    for (std::size_t i = 0; i + 1 < form::kTabOrder.size(); ++i)
        QWidget::setTabOrder(widget(form::kTabOrder[i]), widget(form::kTabOrder[i + 1]));
}

// The controls the game showed before the first frame, for the frame after it; whether there were
// any (the rest of the start waits for that frame in turn).
bool GameForm::Impl::makeShownLater() {
    bool any = false;
    for (Ctl c : form::kStacking)
        if (shownLater[static_cast<std::size_t>(indexOf(c))].value_or(false)) {
            widget(c);
            any = true;
        }
    return any;
}

// What the start screen's frames do not wait for: the other controls, the window on top and given
// the keyboard, the sounds and the voice, and the JPEG reader looked for (without it the game ends
// here, so last).
void GameForm::Impl::finishStart() {
    if (startFinished) return;
    startFinished = true;
    makeTheRest();
    form.raise();
    form.activateWindow();
    QTimer::singleShot(0, sounds, &Sounds::start);
    QTimer::singleShot(0, systemVoice, &SystemVoice::start);
    checkJpegReader();
}

void GameForm::Impl::create() {
    for (Ctl c : form::kStacking)
        if (form::control(c).visibleAtStart) widget(c);
    // Above every control; shown only while a class is to choose from.
    classGrid = new ClassGridView(&form);
    classGrid->setOnChosen([this](int k) {
        if (game) game->childClick(k);
    });

    sounds = new Sounds(&form);
    systemVoice = new SystemVoice(&form);
    speech = new WindowSpeech(*sounds, *systemVoice, &form);
    secondTimer = new QTimer(&form);
    secondTimer->setInterval(form::kSecondTickMs);
    QObject::connect(secondTimer, &QTimer::timeout, &form, [this] {
        if (game) game->secondTick();
    });
    exposureTimer = new QTimer(&form);
    exposureTimer->setSingleShot(true);
    exposureTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may be 5 % late from 2 s on
    QObject::connect(exposureTimer, &QTimer::timeout, &form, [this] {
        if (game) exposure.fired([this] { game->exposureEnded(); });
    });
    clock.start();
}

// Whether each picture not on the start screen is there and whole, told by its headers (the
// pictures are stored uncompressed: their bytes are read in place).
void GameForm::Impl::checkPictures() {
    for (const form::Control& control : form::kControls) {
        const QString file = qstr(control.picture);
        if (control.kind != form::Kind::Picture || control.visibleAtStart || brokenPictures.contains(file))
            continue;
        const QByteArray bytes = QResource(QStringLiteral(":/assets/") + file).uncompressedData();
        if (!pictureHeadersRead(control.picture,
                                std::string_view(bytes.constData(), std::size_t(bytes.size()))))
            brokenPictures << file;
    }
}

// The JPEG reader (a plugin and libjpeg to load) is looked for once the start screen is out: the
// board and the card need it, the start screen does not. Without it the game cannot be played: it
// says so and ends.
void GameForm::Impl::checkJpegReader() {
    // Asked of the JPEG reader alone: listing every image format would load every image plugin.
    if (canReadPictureFile(QStringLiteral(":/assets/ImgGam1.jpg"))) return;
    showError(std::string(kNoJpegReader));
    closing = true;
    QCoreApplication::exit(2);
}

void GameForm::Impl::placeControls() {
    fit = form::fit(form.width(), form.height());
    placed = true;
    for (const form::Control& control : form::kControls)
        if (QWidget* w = widgets[static_cast<std::size_t>(indexOf(control.ctl))]) place(control, w);
    classGrid->relayout();
    form.update();
}

// A control at its place on the window, its text in its font and, where it follows its text, sized.
void GameForm::Impl::place(const form::Control& control, QWidget* w) {
    w->setGeometry(toWindow(control.place));
    if (auto* box = qobject_cast<PictureBox*>(w)) {
        box->setScale(fit.factor);
        return;
    }
    w->setFont(fontAt(control, fit));
    if (control.sizesToText) fitToText(control.ctl);
    if (isWordBox(control.ctl)) fitWordBox(control.ctl);
}

// A label that sizes itself to its text keeps its left and top.
void GameForm::Impl::fitToText(Ctl c) {
    auto* label = as<FillLabel>(c);
    label->resize(label->textSize());
}

void GameForm::Impl::fitWordBox(Ctl c) {
    vext::fitWordBox(*as<QLineEdit>(c), c, fontAt(form::control(c), fit), fit);
}

void GameForm::Impl::setText(Ctl c, const std::string& text) {
    QWidget* w = widget(c);
    if (auto* l = qobject_cast<FillLabel*>(w)) {
        l->setText(qstr(text));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(qstr(text));
        fitWordBox(c);
    } else if (auto* b = qobject_cast<QToolButton*>(w)) {
        b->setText(qstr(text)); // «Авто» with the seconds in force
    }
}

void GameForm::Impl::setPressed(Ctl c, bool pressed) {
    speedGroup.setPressed(c, pressed, [this](Ctl button, bool p) { as<QToolButton>(button)->setChecked(p); });
}

bool GameForm::Impl::ask(const std::string& question, Answer byDefault) {
    return askYesNo(&form, qstr(form::kCaption), qstr(question), byDefault == Answer::Yes);
}

void GameForm::Impl::showError(const std::string& message) {
    errorBox.show([&] { showErrorBox(&form, qstr(form::kCaption), qstr(message)); });
}

GameForm::GameForm(QWidget* parent) : QWidget(parent), d_(std::make_unique<Impl>(*this)) {
    d_->checkPictures();
    setWindowTitle(qstr(form::kCaption));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    d_->create();
    resize(form::kAreaWidth, form::kAreaHeight);
    d_->placeControls();
}

GameForm::~GameForm() = default;

View& GameForm::view() {
    return *d_;
}

Speech& GameForm::speech() {
    return *d_->speech;
}

void GameForm::attach(GameEvents& game) {
    d_->game = &game;
    d_->speech->onFinished([&game](int ticket) { game.voiceFinished(ticket); });
    d_->secondTimer->start();
}

std::vector<std::string> GameForm::unreadBuiltInPictures() const {
    std::vector<std::string> names;
    for (const QString& name : d_->brokenPictures) names.push_back(name.toStdString());
    return names;
}

void GameForm::showOnScreen() {
    QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (where) setGeometry(where->geometry());
    show();
}

const QString& gameFontFamily() {
    return fontFamily();
}

QWidget* GameForm::control(Ctl c) const {
    if (indexOf(c) < 0 || indexOf(c) >= kControlCount) return nullptr;
    d_->makeTheRest(); // the window whole, as it is once its first frame is out
    return d_->widget(c);
}

ClassGridView* GameForm::classGrid() const {
    return d_->classGrid;
}

double GameForm::factor() const {
    return d_->fit.factor;
}

QRectF GameForm::designArea() const {
    return {d_->fit.left, d_->fit.top, form::kAreaWidth * d_->fit.factor, form::kAreaHeight * d_->fit.factor};
}

// The green window, and on it what the game drew, each rectangle at the window's own resolution:
// filled in its pen colour, then inside its edges in its brush colour.
void GameForm::paintEvent(QPaintEvent* event) {
    if (!d_->framed) {
        // The exit button waits until the first frame is out, and the rest of the start until the
        // frame after.
        d_->framed = true;
        QTimer::singleShot(0, this, [this] {
            waitForScreen(); // the display takes the frame before more work asks for the processors
            d_->prepareFonts();
            if (!d_->makeShownLater()) d_->finishStart();
        });
    } else if (!d_->restPosted) {
        d_->restPosted = true;
        QTimer::singleShot(0, this, [this] { d_->finishStart(); });
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), qcolor(form::kBackground));
    const int edge = form::SurfaceLog::edgeWidth(d_->fit);
    for (const form::SurfaceRect& r : d_->surface.rects()) {
        const QRect outer = d_->toWindow(r.place);
        if (!outer.intersects(event->rect())) continue;
        painter.fillRect(outer, qcolor(r.pen));
        const QRect inner = outer.adjusted(edge, edge, -edge, -edge);
        if (inner.isValid()) painter.fillRect(inner, qcolor(r.brush));
    }
    if (!d_->childInPlay.empty() && childInPlayArea(size()).intersects(event->rect()))
        paintChildInPlay(painter, size(), d_->childInPlay, d_->childInPlayPicture);
}

bool GameForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // The frame is on the screen once flushed, after the paint returns to the event loop.
        const auto frame = d_->exposure.painted(watched->property("vextWordBox").toBool());
        if (frame != form::ExposureFrames::Frame::None)
            QTimer::singleShot(0, this, [this, frame] {
                waitForScreen();
                d_->exposure.onScreen(frame);
            });
    }
    return QWidget::eventFilter(watched, event);
}

void GameForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d_->placeControls();
}

// Closing by any other way than the exit button still asks and saves, as the exit button does.
void GameForm::closeEvent(QCloseEvent* event) {
    if (!d_->closing && d_->game) {
        d_->inCloseEvent = true;
        d_->game->closeRequested();
        d_->inCloseEvent = false;
    } else {
        d_->closing = true;
    }
    if (d_->closing)
        event->accept();
    else
        event->ignore();
}

} // namespace vext
