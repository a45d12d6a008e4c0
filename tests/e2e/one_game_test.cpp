// One running game per game folder: a second start brings the running window forward and ends at
// once without touching a file, a progress report may still be made beside the game, and a game
// that was killed does not keep the folder from the next start.
#include "game_on_screen.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

#include <csignal>

namespace e2e {
namespace {

class OneGame : public GameOnScreen {
  protected:
    // Every file of the game folder with its bytes: what a second start must leave exactly as it was.
    QMap<QString, QByteArray> folderContents() const {
        QMap<QString, QByteArray> contents;
        QDirIterator it(folder_.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            contents[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)";
        }
        return contents;
    }
    static bool gameOnTop(const QImage& s) {
        return screen::shareOf(s, QRect(0, 400, kScreenWidth, 200), screen::kGreen) == 1.0 &&
               screen::shown(s, screen::swatch(1));
    }
    void chooseTheGirl() {
        click(screen::kGirl);
        waitFor([](const QImage& s) { return screen::shown(s, screen::swatch(1)); }, "level bars");
    }
};

TEST_F(OneGame, ASecondStartBringsTheRunningGameForwardAndChangesNoFile) {
    writeFile(QStringLiteral("Ki.txt"), "17\r\n4\r\n");
    startGame();
    chooseTheGirl();
    // The parent has another program's window over the game.
    QProcess cover;
    x_->startClient(cover, QStringLiteral("xlogo"),
                    {QStringLiteral("-geometry"), QStringLiteral("1366x768+0+0")});
    waitFor([](const QImage& s) { return !gameOnTop(s); }, "a window over the game");
    const QMap<QString, QByteArray> before = folderContents();

    Game second(*x_, folder_.path());
    EXPECT_EQ(second.waitForExit(10000), 0) << second.output().toStdString();
    waitFor(gameOnTop, "the running game in front again");
    EXPECT_TRUE(game_->running());
    EXPECT_EQ(folderContents(), before);

    // The running game plays on and leaves as ever, saving what it holds.
    ASSERT_TRUE(askToLeave());
    ASSERT_TRUE(x_->key(QStringLiteral("Return")));
    EXPECT_EQ(game_->waitForExit(5000), 0) << game_->output().toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Ki.txt")), QByteArray("17\r\n4\r\n"));
}

TEST_F(OneGame, AReportIsMadeBesideTheGameAndAKilledGameDoesNotBlockTheNextStart) {
    startGame();
    Game report(*x_, folder_.path(), {QStringLiteral("--report")});
    EXPECT_TRUE(waitUntil([this] { return QFile::exists(path(QStringLiteral("Ki-report.html"))); }, 10000))
        << report.output().toStdString();
    EXPECT_TRUE(game_->running());

    ASSERT_EQ(::kill(static_cast<pid_t>(game_->pid()), SIGKILL), 0);
    EXPECT_EQ(game_->waitForExit(5000), -1); // killed
    x_->xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    game_ = std::make_unique<Game>(*x_, folder_.path());
    waitFor([](const QImage& s) { return screen::shown(s, screen::kGirl) && screen::shown(s, screen::kBoy); },
            "the start screen of the next start", 10000);
    EXPECT_TRUE(game_->running()) << game_->output().toStdString();
    // And the new game is the folder's one game in turn.
    Game second(*x_, folder_.path());
    EXPECT_EQ(second.waitForExit(10000), 0) << second.output().toStdString();
    EXPECT_TRUE(game_->running());
}

} // namespace
} // namespace e2e
