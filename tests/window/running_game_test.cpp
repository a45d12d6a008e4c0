// A second start hands over to the running game, also while that game is still starting: between
// taking the folder and listening for knocks, or with a crashed game's socket still lying under the
// name, the second start knocks again instead of saying the game is open.
#include "form_support.h"

#include "running_game.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vext::test {
namespace {

sockaddr_un addressOf(const QString& key) {
    const QByteArray path = QFile::encodeName(QDir::temp().absoluteFilePath(key));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

// Binds a socket under the key's name and, when listening, listens; -1 when it cannot.
int bindUnder(const QString& key, bool listening) {
    const sockaddr_un address = addressOf(key);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::unlink(address.sun_path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 8) != 0))
        return -1;
    return fd;
}

TEST(RunningGame, aSecondStartReachesAGameThatStartsListeningAMomentLater) {
    const QString key = QStringLiteral("PVext-test-%1").arg(::getpid());
    for (const bool deadSocketFirst : {false, true}) {
        SCOPED_TRACE(deadSocketFirst ? "a crashed game's socket under the name" : "no socket yet");
        if (deadSocketFirst) {
            const int dead = bindUnder(key, false); // closed at once: the name stays, refusing knocks
            ASSERT_GE(dead, 0);
            ::close(dead);
        } else {
            ::unlink(addressOf(key).sun_path);
        }
        // The running game starts listening 400 ms after the second start first knocks.
        int listening = -1;
        std::thread late([&] {
            ::usleep(400'000);
            listening = bindUnder(key, true);
        });
        EXPECT_TRUE(bringRunningGameForward(key)) << "the second start did not reach the game";
        late.join();
        EXPECT_GE(listening, 0);
        ::close(listening);
        ::unlink(addressOf(key).sun_path);
    }
}

} // namespace
} // namespace vext::test
