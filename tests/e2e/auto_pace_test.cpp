// The automatic pace as a child meets it: with «Авто» pressed, three faultless rounds make the words'
// time one step shorter and a round with a wrong pick one step longer; the button says the seconds
// in force, the words stay on the screen that long, and Ki.txt and the pace file beside it keep both
// across a restart.
#include "game_on_screen.h"

#include <QElapsedTimer>

#include <algorithm>

namespace e2e {
namespace {

class AutoPace : public GameOnScreen {
  protected:
    void chooseGirlAndLevelOne() {
        click(screen::kGirl);
        waitFor([](const QImage& s) { return screen::shown(s, screen::swatch(1)); }, "level bars");
        click(screen::swatch(1));
        waitFor([](const QImage& s) { return screen::shown(s, screen::kStartOwn); }, "the start picture");
    }

    static bool wordShown(const QImage& s) {
        return screen::shareOf(s, screen::kOneWordBox.adjusted(4, 4, -4, -4), qRgb(255, 255, 255)) > 0.5;
    }
    static bool boardShown(const QImage& s) {
        const auto colours = screen::slotColours(s);
        return std::all_of(colours.begin(), colours.end(),
                           [](QRgb c) { return wordOfColour(c).has_value(); });
    }

    // Plays a one-word round, with a wrong pick first when missed; returns how long the word was on
    // the screen, in seconds (to a screenshot's time or so), and goes on to the next round's screen.
    double playRound(bool missed) {
        click(centre(screen::kStartOwn));
        const QImage shown = waitFor(wordShown, "a word in the word box", 4000);
        QElapsedTimer onScreen;
        onScreen.start();
        const auto seen = screen::readOneWord(shown, oneWordRoundWords());
        const QImage board =
            waitFor(boardShown, "the board", boardWaitMs(3)); // «Авто» here runs at 3 s or less
        const double seconds = double(onScreen.elapsed()) / 1000.0;
        if (!seen) {
            ADD_FAILURE() << "no word read";
            return seconds;
        }
        const int word = static_cast<int>(words().indexOf(seen->text)) + 1;
        QList<int> board12;
        for (QRgb c : screen::slotColours(board)) board12 << wordOfColour(c).value_or(0);
        const int right = static_cast<int>(board12.indexOf(word)) + 1;
        if (right == 0) {
            ADD_FAILURE() << "the shown word is not on the board";
            return seconds;
        }
        if (missed) {
            const int wrong = right == 1 ? 2 : 1;
            click(screen::slotPoint(wrong));
            waitFor([&](const QImage& s) { return s.pixel(screen::slotPoint(wrong)) == kCoverColour.rgb(); },
                    "the wrong pick covered");
        }
        click(screen::slotPoint(right));
        waitFor(
            [](const QImage& s) {
                return screen::progressBoxFilled(s, 1) && screen::shown(s, screen::kNextOwn);
            },
            "the round settled");
        click(centre(screen::kNextOwn));
        waitFor(
            [](const QImage& s) {
                return screen::shown(s, screen::kAutoButton) && screen::gone(s, screen::kNextOwn);
            },
            "the exposure buttons after the round");
        return seconds;
    }

    // The caption of «Авто» once it reads as expected (the paint may come a frame later).
    QString autoCaption(const QString& expected) {
        const QImage s = waitFor([&](const QImage& i) { return screen::readAutoButton(i) == expected; },
                                 "the «Авто» caption", 3000);
        return screen::readAutoButton(s).value_or(QStringLiteral("(unread)"));
    }

    void leave() {
        ASSERT_TRUE(askToLeave());
        ASSERT_TRUE(x_->key(QStringLiteral("Return")));
        EXPECT_EQ(game_->waitForExit(5000), 0) << game_->output().toStdString();
    }

    static const QStringList& oneWordRoundWords() {
        static const QStringList first39 = words().mid(0, 39);
        return first39;
    }
};

TEST_F(AutoPace, ThreeFaultlessRoundsShortenTheWordsTimeAndAMissLengthensIt) {
    writeFile(QStringLiteral("Ki.txt"), "0\r\n3\r\n");
    startGame();
    chooseGirlAndLevelOne();
    EXPECT_NEAR(playRound(false), 3.0, 0.6) << "the first round, at the saved three seconds";
    EXPECT_EQ(autoCaption(QStringLiteral("Авто")), QStringLiteral("Авто"));

    click(screen::kAutoButton);
    EXPECT_EQ(autoCaption(QStringLiteral("Авто 3")), QStringLiteral("Авто 3"));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_NEAR(playRound(false), 3.0, 0.6);
    }
    EXPECT_EQ(autoCaption(QStringLiteral("Авто 2")), QStringLiteral("Авто 2"));
    leave();
    EXPECT_EQ(readFile(QStringLiteral("Ki.txt")), QByteArray("4\r\n2\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Ki-pace.txt")), QByteArray("авто\r\n"));

    // The next start goes on automatically at two seconds; a wrong pick brings back three.
    game_.reset();
    x_.reset();
    startGame();
    chooseGirlAndLevelOne();
    EXPECT_NEAR(playRound(true), 2.0, 0.6);
    EXPECT_EQ(autoCaption(QStringLiteral("Авто 3")), QStringLiteral("Авто 3"));
    EXPECT_NEAR(playRound(false), 3.0, 0.6);
    leave();
    EXPECT_EQ(readFile(QStringLiteral("Ki.txt")), QByteArray("5\r\n3\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Ki-pace.txt")), QByteArray("авто\r\n"));
    // The history marks the rounds «Авто» timed; the first one was the saved time.
    const QList<QByteArray> lines = readFile(QStringLiteral("Ki-history.csv")).split('\n');
    ASSERT_EQ(lines.size(), 8) << readFile(QStringLiteral("Ki-history.csv")).toStdString(); // header, 6, ""
    EXPECT_TRUE(lines[1].endsWith(",1,0,да,1\r"));
    const char* ends[] = {",да,2,авто\r", ",да,3,авто\r", ",да,4,авто\r", ",нет,4,авто,не прочитано: 1\r",
                          ",да,5,авто\r"};
    const char* times[] = {",3,", ",3,", ",3,", ",2,", ",3,"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(lines[2 + i].endsWith(ends[i])) << lines[2 + i].toStdString();
        EXPECT_TRUE(lines[2 + i].contains(QByteArray(",Ki,1") + times[i])) << lines[2 + i].toStdString();
    }
}

} // namespace
} // namespace e2e
