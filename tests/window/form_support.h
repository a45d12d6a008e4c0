#pragma once
// Helpers for driving the real window in tests: clicks at design places, answering its boxes.
#include "disk_files.h"
#include "game.h"
#include "game_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace vext::test {

// The offscreen platform remarks on every message box that it cannot pass on size hints; only that
// remark is kept off the test's output.
inline void quietOffscreenRemarks() {
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
            if (previous) previous(type, context, message);
        });
}

// A game in an empty folder of its own, attached to the form so that its controls and timers reach it.
struct AttachedGame {
    explicit AttachedGame(GameForm& form) : game(form.view(), clock, random, files, wallClock) {
        form.attach(game);
    }
    QTemporaryDir dir;
    DiskFiles files{dir.path().toStdString()};
    SteadyClock clock;
    SystemWallClock wallClock;
    SeededRandom random{1};
    Game game;
};

// The window at its design size, shown (offscreen) so that clicks reach it as a player's would.
inline std::unique_ptr<GameForm> shownForm(QSize size = {1366, 768}) {
    quietOffscreenRemarks();
    QApplication::setQuitOnLastWindowClosed(false);
    auto form = std::make_unique<GameForm>();
    form->show();
    form->resize(size);
    (void)QTest::qWaitForWindowExposed(form.get());
    return form;
}

inline QPoint toWindow(const GameForm& form, QPointF design) {
    const QRectF area = form.designArea();
    return (area.topLeft() + design * form.factor()).toPoint();
}

// A left click at a design point, delivered to the window as the platform would: Qt picks the control.
inline void clickAt(GameForm& form, QPointF design) {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, toWindow(form, design));
}

// Which controls report a click, whether or not a game is attached.
class ClickRecorder {
  public:
    explicit ClickRecorder(const GameForm& form) {
        for (int i = 0; i < kControlCount; ++i) {
            QWidget* w = form.control(static_cast<Ctl>(i));
            if (w && w->metaObject()->indexOfSignal("clicked()") >= 0)
                spies_.emplace_back(static_cast<Ctl>(i), std::make_unique<QSignalSpy>(w, SIGNAL(clicked())));
        }
    }
    std::vector<Ctl> clicked() const {
        std::vector<Ctl> result;
        for (const auto& [c, spy] : spies_)
            if (!spy->isEmpty()) result.push_back(c);
        return result;
    }
    void clear() {
        for (auto& entry : spies_) entry.second->clear();
    }

  private:
    std::vector<std::pair<Ctl, std::unique_ptr<QSignalSpy>>> spies_;
};

inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}

// The visible message boxes, whoever opened them.
inline std::vector<QMessageBox*> openBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.push_back(box);
    return boxes;
}

// Once a modal box is open, runs whileOpen (if any) and then presses the box's button with that text.
inline void answerNextBox(const QString& buttonText, std::function<void(QMessageBox*)> whileOpen = {}) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, buttonText, whileOpen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        if (whileOpen) whileOpen(box);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        box->reject(); // no such button: the test's own checks will say so
    });
    poll->start();
}

} // namespace vext::test
