#include "running_game.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>

#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// A second start knocks on a local socket named by the folder's key in the temporary folder. Plain
// POSIX under a socket notifier, not Qt Network's local socket: for this alone Qt Network and what it
// brings (Kerberos, proxies, compression) were mapped and relocated before the first frame, with Qt
// TextToSpeech about 20 ms of processor time here.
namespace vext {

namespace {

bool socketAddress(const QString& key, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(QDir::temp().absoluteFilePath(key));
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

} // namespace

void answerSecondStarts(QWidget& window, const QString& key) {
    sockaddr_un address;
    if (!socketAddress(key, address)) return; // the game plays on; a second start then only says it is open
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // The folder's lock is this game's: a socket left under the name is a crashed game's.
    const std::string path = address.sun_path;
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    auto* knocks = new QSocketNotifier(fd, QSocketNotifier::Read, &window);
    // Once the notifier has let go of it, with the window: the socket closed and its name removed.
    QObject::connect(knocks, &QObject::destroyed, [fd, path] {
        ::close(fd);
        ::unlink(path.c_str());
    });
    QObject::connect(knocks, &QSocketNotifier::activated, &window, [fd, &window] {
        for (int knock; (knock = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) ::close(knock);
        if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
        if (QWidget* box = QApplication::activeModalWidget()) { // the question stays on top
            box->raise();
            box->activateWindow();
        }
    });
}

bool bringRunningGameForward(const QString& key) {
    sockaddr_un address;
    const auto knock = [&address] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const timeval patience{2, 0}; // a game too busy to take the knock in 2 s is not reached
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return reached;
    };
    // The running game may still be starting: it holds the folder before it listens for knocks (and
    // until then a crashed game's socket may still lie under the name), so it is knocked on again for
    // up to 2 s, as the Windows edition looks for the window.
    if (socketAddress(key, address)) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (attempt > 0) ::usleep(100'000);
            if (knock()) return true;
        }
    }
    return false;
}

} // namespace vext
