// The game played as a child plays it: the girl's profile at score 4 with two-second exposures,
// level one, a faultless round that earns the fifth point, a round with a wrong pick first, a new
// exposure time, a "Нет" and a "Да" to the exit question, and the progress file that stays behind.
#include "game_on_screen.h"

#include <algorithm>

namespace e2e {
namespace {

const QStringList& oneWordRoundWords() {
    static const QStringList first39 = words().mid(0, 39);
    return first39;
}

class WholeGame : public GameOnScreen {
  protected:
    struct Round {
        int shownWord = 0; // word number
        QList<int> board;  // word number in each slot, slot 1 first
        int rightSlot = 0; // slot of the shown word, from 1
        QImage exposure;   // the screen while the word is shown
    };

    // Clicks the start picture, reads the word while it is shown and the board once it is laid out.
    Round playUpToTheBoard(int scoreShown) {
        Round round;
        click(centre(screen::kStartOwn));
        const QImage exposure =
            waitFor([](const QImage& s) { return screen::readOneWord(s, oneWordRoundWords()).has_value(); },
                    "a word in the word box", 4000);
        round.exposure = exposure;
        const auto seen = screen::readOneWord(exposure, oneWordRoundWords());
        if (!seen) return round;
        EXPECT_LT(seen->mismatch, 0.15) << "the word box shows none of the level's words well";
        EXPECT_GT(seen->nextBest, seen->mismatch + 0.2) << "two words fit the word box";
        round.shownWord = static_cast<int>(words().indexOf(seen->text)) + 1;
        EXPECT_TRUE(screen::gone(exposure, screen::kStartOwn)) << "start picture still shown";
        EXPECT_EQ(screen::readScore(exposure), scoreShown);

        const QImage board = waitFor(
            [](const QImage& s) {
                const auto colours = screen::slotColours(s);
                return std::all_of(colours.begin(), colours.end(),
                                   [](QRgb c) { return wordOfColour(c).has_value(); });
            },
            "the board of twelve pictures", boardWaitMs(2)); // Ki.txt's 2 s
        for (QRgb c : screen::slotColours(board)) round.board << wordOfColour(c).value_or(0);
        round.rightSlot = static_cast<int>(round.board.indexOf(round.shownWord)) + 1;
        EXPECT_GT(round.rightSlot, 0)
            << "the shown word " << seen->text.toStdString() << " is not on the board";
        QList<int> distinct = round.board;
        std::sort(distinct.begin(), distinct.end());
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end())
            << "a word twice on the board";

        // The left part of the word box, where no picture of the board lies.
        EXPECT_TRUE(screen::gone(board, QRect(152, 540, 528, 160))) << "the word box is still shown";
        EXPECT_TRUE(screen::progressBoxEmpty(board, 1)) << "no empty progress frame for the one word";
        EXPECT_EQ(screen::shareOf(board, QRect(391, 2, 250, 51), screen::kGreen), 1.0)
            << "the progress frame is longer than one word";
        return round;
    }

    // After the round is settled: the shown word's picture stays, every other one is covered.
    void expectOnlyTheRightPictureUncovered(const QImage& s, const Round& round) {
        const auto colours = screen::slotColours(s);
        for (int k = 1; k <= 12; ++k) {
            if (k == round.rightSlot)
                EXPECT_EQ(colours[k - 1], subjectColour(round.shownWord).rgb()) << "slot " << k;
            else
                EXPECT_EQ(colours[k - 1], kCoverColour.rgb()) << "slot " << k << " is not covered";
        }
    }

    static bool roundOver(const QImage& s) {
        return screen::progressBoxFilled(s, 1) && screen::shown(s, screen::kNextOwn);
    }

    // The next picture clears the board and brings back the start picture and the exposure buttons.
    void goToTheNextRound() {
        click(centre(screen::kNextOwn));
        const QImage s = waitFor(
            [](const QImage& i) {
                bool boardGone = true;
                for (int k = 1; k <= 12; ++k)
                    boardGone = boardGone && i.pixel(screen::slotPoint(k)) == screen::kGreen;
                return boardGone && screen::shown(i, screen::kStartOwn) &&
                       screen::gone(i, screen::kNextOwn) && screen::shown(i, screen::exposureButton(2)) &&
                       screen::shown(i, screen::exposureButton(12));
            },
            "the start picture and the exposure buttons after a round");
        EXPECT_TRUE(screen::progressBoxEmpty(s, 1)) << "the progress bar is not wiped to an empty frame";
    }
};

TEST_F(WholeGame, FaultlessRoundEarnsThePointAndTheStickerAMissedRoundDoesNotAndLeavingSavesBoth) {
    writeFile(QStringLiteral("Ki.txt"), "4\r\n2\r\n");
    startGame();

    // The girl: the boy leaves, the level swatches come, no sticker yet at score 4.
    click(screen::kGirl);
    QImage s = waitFor(
        [](const QImage& i) {
            return screen::gone(i, screen::kBoy) && screen::shown(i, screen::swatch(1)) &&
                   screen::shown(i, screen::swatch(4));
        },
        "level swatches with the girl");
    EXPECT_TRUE(screen::shown(s, screen::kGirl));
    EXPECT_TRUE(screen::gone(s, screen::sticker(1)));

    // Level one: swatches and profiles go, the start picture comes.
    click(screen::swatch(1));
    waitFor(
        [](const QImage& i) {
            return screen::shown(i, screen::kStartOwn) && screen::gone(i, screen::kGirl) &&
                   screen::gone(i, screen::swatch(1)) && screen::gone(i, screen::swatch(4));
        },
        "the start picture after the level choice");

    // Round 1, faultless: one right pick fills the box, covers the rest, scores the fifth point.
    const Round first = playUpToTheBoard(4);
    ASSERT_GT(first.rightSlot, 0);
    click(screen::slotPoint(first.rightSlot));
    s = waitFor(roundOver, "the first round settled");
    expectOnlyTheRightPictureUncovered(s, first);
    EXPECT_EQ(screen::readScore(s), 5);
    EXPECT_TRUE(screen::gone(s, screen::sticker(1))) << "the sticker comes only at the next round start";

    // Round 2: the sticker for 5 points comes with the round start; a wrong pick first.
    goToTheNextRound();
    const Round second = playUpToTheBoard(5);
    ASSERT_GT(second.rightSlot, 0);
    EXPECT_TRUE(screen::shown(second.exposure, screen::sticker(1))) << "no sticker for 5 points";
    EXPECT_TRUE(screen::gone(second.exposure, screen::sticker(2)));
    const int wrongSlot = second.rightSlot == 1 ? 2 : 1;
    click(screen::slotPoint(wrongSlot));
    s = waitFor([&](const QImage& i) { return i.pixel(screen::slotPoint(wrongSlot)) == kCoverColour.rgb(); },
                "the wrongly picked picture covered");
    EXPECT_TRUE(screen::progressBoxEmpty(s, 1)) << "a wrong pick filled a progress box";
    EXPECT_TRUE(screen::gone(s, screen::kNextOwn)) << "the round ended on a wrong pick";
    EXPECT_EQ(s.pixel(screen::slotPoint(second.rightSlot)), subjectColour(second.shownWord).rgb());
    click(screen::slotPoint(second.rightSlot));
    s = waitFor(roundOver, "the second round settled");
    expectOnlyTheRightPictureUncovered(s, second);
    EXPECT_EQ(screen::readScore(s), 5) << "a round with a wrong pick scored";
    EXPECT_TRUE(screen::shown(s, screen::sticker(1)));

    // Between rounds: four seconds from now on.
    goToTheNextRound();
    click(screen::exposureButton(4));

    // "Нет" keeps the game and writes nothing; "Да" saves the score and the new exposure and ends it.
    ASSERT_TRUE(askToLeave()) << "no question box after the exit button";
    ASSERT_TRUE(x_->key(QStringLiteral("Escape")));
    EXPECT_TRUE(waitUntil([this] { return game_->visibleWindows().size() == 1; }, 5000));
    EXPECT_TRUE(game_->running());
    EXPECT_EQ(readFile(QStringLiteral("Ki.txt")), QByteArray("4\r\n2\r\n"));

    ASSERT_TRUE(askToLeave()) << "no question box after the exit button";
    ASSERT_TRUE(x_->key(QStringLiteral("Return"))); // the default answer is "Да"
    EXPECT_EQ(game_->waitForExit(5000), 0) << game_->output().toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Ki.txt")), QByteArray("5\r\n4\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Tu.txt"))));
}

} // namespace
} // namespace e2e
