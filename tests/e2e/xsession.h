#pragma once
// A private X server (Xvfb) with the real game running in it, driven like a child drives it:
// mouse clicks and keys through xdotool, eyes through screenshots of the whole screen.
// Every process started here is ended by the destructors, and also dies with the test program.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace e2e {

inline constexpr int kScreenWidth = 1366;
inline constexpr int kScreenHeight = 768;

// Xvfb on a display number it picks itself among the free ones, 1366 × 768 (or the size asked) at
// 24 bits.
class XServer {
  public:
    explicit XServer(QSize size = {kScreenWidth, kScreenHeight});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return !display_.isEmpty(); }
    const QString& error() const { return error_; }
    const QString& display() const { return display_; } // ":N"

    // The whole screen; a null image when it cannot be read.
    QImage screenshot() const;
    // Runs xdotool with these arguments on this display; false when it fails or hangs.
    bool xdotool(const QStringList& args, QString* output = nullptr) const;
    bool click(QPoint at) const;
    bool key(const QString& keys) const;
    // Starts another X program on this display (a window to lie over the game's, say); it ends with
    // the QProcess or the test program.
    void startClient(QProcess& process, const QString& program, const QStringList& args) const;

  private:
    QProcess xvfb_;
    QString display_;
    QString error_;
};

// The game program PVext started in a working directory on an X server, with these arguments.
class Game {
  public:
    Game(const XServer& x, const QString& workingDir, const QStringList& args = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    // Waits for the program to end by itself; its exit code, or -1 when it is still running or crashed.
    int waitForExit(int timeoutMs);
    // What the program printed, for failure messages.
    QString output();
    // The program's visible top-level windows (the main window, an open dialog), as xdotool ids.
    QStringList visibleWindows() const;

  private:
    const XServer& x_;
    QTemporaryDir runtimeDir_;
    QProcess process_;
    QString output_;
};

// A wait for the board allows the exposure in force and this margin: the board comes when the
// exposure ends, and a busy machine may take a while to show it and to read the screen back.
inline constexpr int kBoardMarginMs = 10000;
inline constexpr int kFirstExposureSeconds = 6; // a player without a progress file starts at 6 s
inline constexpr int boardWaitMs(int exposureSeconds) {
    return exposureSeconds * 1000 + kBoardMarginMs;
}

// Takes screenshots until one satisfies the condition or the time is up; returns the last one taken.
// On a timeout the last screenshot is saved as e2e-failure-<what>.png in the current folder, so that
// a failed run shows what was on the screen.
struct Waited {
    bool ok;
    QImage screen;
};
Waited waitForScreen(const XServer& x, const std::function<bool(const QImage&)>& condition, int timeoutMs,
                     const QString& what);

// Polls a condition without a screenshot (windows appearing, the program ending).
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

} // namespace e2e
