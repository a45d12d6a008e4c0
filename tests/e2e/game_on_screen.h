#pragma once
// Fixture of the end-to-end tests: a temporary game folder with the test content, an X server and
// the game in it, all ended when the test ends, passed or failed.
#include "content_set.h"
#include "screen.h"
#include "xsession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace e2e {

inline QPoint centre(QRect r) {
    return {r.left() + r.width() / 2, r.top() + r.height() / 2};
}

class GameOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(writeContent(folder_.path()));
    }

    void TearDown() override {
        game_.reset(); // before its X server
        x_.reset();
    }

    // Starts the X server and the game; waits for the start screen.
    void startGame() {
        x_ = std::make_unique<XServer>();
        ASSERT_TRUE(x_->ok()) << x_->error().toStdString();
        game_ = std::make_unique<Game>(*x_, folder_.path());
        ASSERT_TRUE(game_->running()) << "PVext does not start: " << game_->output().toStdString();
        waitFor(
            [](const QImage& s) {
                // Before the window is up the screen is the black root window.
                return screen::shareOf(s, QRect(0, 400, kScreenWidth, 300), screen::kGreen) == 1.0 &&
                       screen::shown(s, screen::kGirl) && screen::shown(s, screen::kBoy) &&
                       screen::shown(s, screen::kExit);
            },
            "start screen", 10000);
    }

    // The screen once the condition holds; a test failure, with what the game printed, if it never does.
    QImage waitFor(const std::function<bool(const QImage&)>& condition, const char* what,
                   int timeoutMs = 5000) {
        const Waited waited = waitForScreen(*x_, condition, timeoutMs, QString::fromUtf8(what));
        EXPECT_TRUE(waited.ok) << "the screen never showed: " << what
                               << " (last screenshot saved as e2e-failure-*.png)\nPVext said: "
                               << game_->output().toStdString();
        return waited.screen;
    }

    void click(QPoint at) { ASSERT_TRUE(x_->click(at)) << "xdotool cannot click"; }
    void click(QRect control) { click(centre(control)); }

    // Clicks the exit button and waits for the question box; false if it does not come.
    bool askToLeave() {
        click(screen::kExit);
        return waitUntil([this] { return game_->visibleWindows().size() == 2; }, 5000);
    }

    QString path(const QString& name) const { return folder_.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir folder_;
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Game> game_;
};

} // namespace e2e
