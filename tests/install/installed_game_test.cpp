// The installed game as a family starts it: the launcher on the PATH, with a fresh home (given by
// package_test.sh, which installs the package first), in an X server. It makes the user's game
// folder from the installed content, the player's progress is saved there, and a second start
// plays in the same folder and keeps it.
#include "screen.h"
#include "xsession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace e2e {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QPoint centre(QRect r) {
    return {r.left() + r.width() / 2, r.top() + r.height() / 2};
}

// The files of the installed content that are not, byte for byte, in the game folder.
QStringList notCopied(const QString& content, const QString& folder) {
    QStringList wrong;
    QDirIterator it(content, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(content).relativeFilePath(it.next());
        if (contentsOf(it.filePath()) != contentsOf(QDir(folder).filePath(relative))) wrong << relative;
    }
    return wrong;
}

// The game started through the launcher in some other working directory, up to its start screen.
class InstalledGame {
  public:
    explicit InstalledGame(const XServer& x) : x_(x), game_(x, QDir::rootPath()) {}

    bool showsTheStartScreen() {
        const Waited waited = waitForScreen(
            x_,
            [](const QImage& s) {
                return screen::shareOf(s, QRect(0, 400, kScreenWidth, 300), screen::kGreen) == 1.0 &&
                       screen::shown(s, screen::kGirl) && screen::shown(s, screen::kBoy) &&
                       screen::shown(s, screen::kExit);
            },
            10000, QStringLiteral("installed start screen"));
        return waited.ok;
    }

    // Chooses the girl's or the boy's picture, then «Выход» and «Да»; true once the game has ended.
    bool chooseAndLeave(QRect player, QRect otherPlayer) {
        if (!x_.click(centre(player))) return false;
        const Waited chosen = waitForScreen(
            x_,
            [otherPlayer](const QImage& s) {
                return screen::gone(s, otherPlayer) && screen::shown(s, screen::swatch(1));
            },
            5000, QStringLiteral("installed player chosen"));
        if (!chosen.ok || !x_.click(centre(screen::kExit))) return false;
        if (!waitUntil([this] { return game_.visibleWindows().size() == 2; }, 5000)) return false;
        return x_.key(QStringLiteral("Return")) && game_.waitForExit(5000) == 0; // «Да» is the default
    }

    QString output() { return game_.output(); }

  private:
    const XServer& x_;
    Game game_;
};

TEST(InstalledGame, LauncherMakesTheUsersGameFolderWhereTheProgressIsSavedAndKept) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("XDG_DATA_HOME"));
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/bystroe-chtenie");
    ASSERT_FALSE(QFileInfo::exists(folder)) << "the home given is not fresh: " << folder.toStdString();
    const QString ki = folder + QStringLiteral("/Ki.txt"), tu = folder + QStringLiteral("/Tu.txt");
    XServer x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();

    {
        InstalledGame game(x);
        ASSERT_TRUE(game.showsTheStartScreen())
            << "no start screen; the game said: " << game.output().toStdString();
        EXPECT_EQ(notCopied(QStringLiteral(INSTALLED_CONTENT), folder), QStringList())
            << "files of the installed content missing or different in " << folder.toStdString();
        ASSERT_TRUE(game.chooseAndLeave(screen::kGirl, screen::kBoy)) << game.output().toStdString();
    }
    EXPECT_EQ(contentsOf(ki), QByteArray("0\r\n6\r\n"));
    EXPECT_FALSE(QFileInfo::exists(tu));

    {
        InstalledGame game(x);
        ASSERT_TRUE(game.showsTheStartScreen())
            << "no start screen; the game said: " << game.output().toStdString();
        EXPECT_EQ(contentsOf(ki), QByteArray("0\r\n6\r\n")) << "the second start changed the girl's progress";
        ASSERT_TRUE(game.chooseAndLeave(screen::kBoy, screen::kGirl)) << game.output().toStdString();
    }
    EXPECT_EQ(contentsOf(ki), QByteArray("0\r\n6\r\n"));
    EXPECT_EQ(contentsOf(tu), QByteArray("0\r\n8\r\n")) << "the second game did not play in the same folder";
}

} // namespace
} // namespace e2e
