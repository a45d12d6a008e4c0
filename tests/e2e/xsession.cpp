/*
 * Runs Xvfb and the game as child processes and steers them from outside, with one short-lived
 * xdotool or xwd process for each input or screenshot. The display number Xvfb prints on its
 * standard output is the link between them: every client gets it, through DISPLAY or as an
 * argument, so an XServer must be up before anything else is used. Screenshots come back as xwd
 * dumps and are decoded by hand into a QImage. The two polling functions at the end turn these
 * one-off probes into waits with a time limit.
 */
#include "xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

#include <cstdint>

namespace e2e {
namespace {

constexpr int kToolTimeoutMs = 10000;

// Children get SIGKILL when the test program dies, so that a crash or a CTest timeout leaves no
// Xvfb or game behind.
void dieWithParent(QProcess& process) {
#ifdef __linux__
    // The modifier runs in the child between fork and exec, so this has to be called before
    // start(). The death signal setting survives the exec.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
    (void)process;
#endif
}

// Asks politely first and kills only after 2 s, so a call can block for about 4 s at worst. A
// process that has already ended, or never started, costs nothing, so callers need not check.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// The X window dump format that xwd writes: a header of big-endian 32-bit fields, the window name,
// the colour table, then the pixels of a 24-bit TrueColor screen.
QImage fromXwd(const QByteArray& data) {
    auto field = [&data](int i) -> std::uint32_t {
        const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + 4 * i;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    // The highest field read below is number 19, which ends at byte 80, so this one check covers
    // every header read.
    if (data.size() < 100) return {};
    const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5),
                        byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                        redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    // 32 bits a pixel as a rule; xwd writes 24 (packed) at times too (seen with the words window shown).
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0) return {};
    const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
    // The header size already includes the window name; each colour entry takes 12 bytes. With a
    // 107-byte header and 256 colours the pixels start at 107 + 3072 = 3179.
    const qsizetype start = static_cast<qsizetype>(headerSize) + 12 * static_cast<qsizetype>(colours);
    if (data.size() < start + static_cast<qsizetype>(bytesPerLine) * height) return {};
    // Counts the zero bits below a mask: 0x00ff0000 gives 16. The test for 0 keeps an empty mask
    // from looping for ever.
    auto shiftOf = [](std::uint32_t mask) {
        int s = 0;
        while (mask != 0 && (mask & 1u) == 0) {
            mask >>= 1;
            ++s;
        }
        return s;
    };
    const int rs = shiftOf(redMask), gs = shiftOf(greenMask), bs = shiftOf(blueMask);
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // Rows are stepped by bytesPerLine, not by width times pixel size, because a row may end in
    // padding.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(data.constData()) + start +
                          static_cast<qsizetype>(bytesPerLine) * y;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const unsigned char* p = row + bytesPerPixel * x;
            std::uint32_t v = 0;
            // Puts the bytes together in the dump's own order: 10 20 30 (hex) becomes 0x302010
            // when byteOrder is 0, and 0x102030 otherwise.
            for (int i = 0; i < bytesPerPixel; ++i)
                v |= std::uint32_t{p[byteOrder == 0 ? i : bytesPerPixel - 1 - i]} << (8 * i);
            out[x] = qRgb(static_cast<int>((v & redMask) >> rs), static_cast<int>((v & greenMask) >> gs),
                          static_cast<int>((v & blueMask) >> bs));
        }
    }
    return image;
}

} // namespace

// Blocks until the display is known. On failure display_ stays empty, which makes ok() false, and
// error_ says why.
XServer::XServer(QSize size) {
    // -displayfd: Xvfb takes the first free display number and writes it once it accepts clients.
    dieWithParent(xvfb_);
    // Standard output must carry nothing but the display number; standard error is kept apart for
    // the failure message.
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    // -noreset matters because xwd and xdotool come and go: without it the server would reset
    // whenever its last client left.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!xvfb_.waitForStarted(5000)) {
        error_ = QStringLiteral("Xvfb does not start: %1").arg(xvfb_.errorString());
        return;
    }
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Waits for the newline, not just for some digits: "12" could arrive as "1" and then "2", and
    // stopping early would name display :1.
    while (!number.contains('\n') && clock.elapsed() < 10000 && xvfb_.state() == QProcess::Running) {
        xvfb_.waitForReadyRead(200);
        number += xvfb_.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb named no display: %1")
                     .arg(QString::fromLocal8Bit(xvfb_.readAllStandardError()));
        stop(xvfb_);
        return;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

XServer::~XServer() {
    stop(xvfb_);
}

// The dump is read only after xwd has exited with code 0; a failed start, a hang or a damaged dump
// all give a null image.
QImage XServer::screenshot() const {
    QProcess xwd;
    dieWithParent(xwd);
    xwd.start(QStringLiteral("xwd"),
              {QStringLiteral("-root"), QStringLiteral("-silent"), QStringLiteral("-display"), display_});
    if (!xwd.waitForFinished(kToolTimeoutMs) || xwd.exitCode() != 0) {
        stop(xwd);
        return {};
    }
    return fromXwd(xwd.readAllStandardOutput());
}

bool XServer::xdotool(const QStringList& args, QString* output) const {
    QProcess tool;
    dieWithParent(tool);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), args);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        stop(tool);
        return false;
    }
    // Filled in even when xdotool exits with an error, but left untouched when it does not start
    // or times out.
    if (output) *output = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool XServer::click(QPoint at) const {
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool XServer::key(const QString& keys) const {
    return xdotool({QStringLiteral("key"), keys});
}

// Returns once the process has started or 5 s have passed, which says nothing about its window
// being on the screen yet.
void XServer::startClient(QProcess& process, const QString& program, const QStringList& args) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    process.setProcessEnvironment(env);
    dieWithParent(process);
    process.start(program, args);
    process.waitForStarted(5000);
}

// Keeps a reference to the server, so the XServer must outlive the Game.
Game::Game(const XServer& x, const QString& workingDir, const QStringList& args) : x_(x) {
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(runtimeDir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    // Scaling set on the host would change the window's size in pixels, and with it where clicks
    // land.
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(workingDir);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    dieWithParent(process_);
    process_.start(QStringLiteral(PVEXT_PATH), args);
    process_.waitForStarted(5000);
}

// The game is stopped here, before the members go, so its runtime folder still exists while it
// shuts down.
Game::~Game() {
    stop(process_);
}

int Game::waitForExit(int timeoutMs) {
    // waitForFinished() also returns false for a process that had already ended, hence the second
    // test on the state.
    if (!process_.waitForFinished(timeoutMs) && process_.state() != QProcess::NotRunning) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString Game::output() {
    // readAll() empties the buffer, so the text is gathered in output_ and each call returns
    // everything printed so far.
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

QStringList Game::visibleWindows() const {
    QString ids;
    // An ended process has no id to search for.
    if (!running()) return {};
    x_.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(process_.processId())},
               &ids);
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The time is checked after the screenshot, so there is at least one try even with a timeout of 0,
// and a slow xwd can overrun the limit. A null screenshot counts as not yet and never reaches the
// condition.
Waited waitForScreen(const XServer& x, const std::function<bool(const QImage&)>& condition, int timeoutMs,
                     const QString& what) {
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    for (;;) {
        screen = x.screenshot();
        if (!screen.isNull() && condition(screen)) return {true, screen};
        if (clock.elapsed() > timeoutMs) break;
        QThread::msleep(40);
    }
    QString name = what;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    if (!screen.isNull())
        screen.save(QDir::current().filePath(QStringLiteral("e2e-failure-%1.png").arg(name)));
    return {false, screen};
}

// Tests the condition before the clock, so one that already holds returns at once.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(40);
    }
    return true;
}

} // namespace e2e
