// A missed word comes back, seen from the screen: the girl plays one-word rounds; the first word she
// misses is due again three rounds after each showing; she misses it once more when it first comes
// back, and the progress report lists it among the hard words; then she reads it right when it comes,
// and after two reads right in a row it is done for the day, and the report lists it among the words
// read with confidence. The history says the same round by round.
//
// Why the due rounds are certain although the rounds between are random: a one-word round shows one
// word, and a missed word is due exactly three rounds after it was last shown. So at most one word
// becomes due in any round (the one shown three rounds before, if it is still returning), it is
// shown there, and no word is ever left waiting to be more overdue than it. The words missed in the
// rounds between (picked in turn, most of them are) come due in rounds of their own, never in the
// missed word's. The draw may still bring the missed word early by chance (1 in 39 a round): then
// it counts from that showing, as the game counts it.
#include "content_set.h"
#include "game_on_screen.h"

#include <QTextStream>

#include <algorithm>

namespace e2e {
namespace {

constexpr int kExposureSeconds = 2; // Ki.txt's, so that the twenty-odd boards come quickly
constexpr int kDueAfterRounds = 3;  // a missed word is due the third round after its showing
constexpr int kReadsThatEndIt = 2;  // reads right in a row that end its returns for the day

class WordReturn : public GameOnScreen {
  protected:
    struct Played {
        int word = 0;
        bool missed = false; // a wrong click came before its picture was found
    };

    static bool boardLaidOut(const QImage& s) {
        const auto colours = screen::slotColours(s);
        return std::all_of(colours.begin(), colours.end(),
                           [](QRgb c) { return wordOfColour(c).has_value(); });
    }

    // Starts a round and waits for its board; the colours of the twelve slots as word numbers.
    QList<int> startRound() {
        click(centre(screen::kStartOwn));
        const QImage board = waitFor(boardLaidOut, "the board", boardWaitMs(kExposureSeconds));
        QList<int> words;
        for (QRgb c : screen::slotColours(board)) words << wordOfColour(c).value_or(0);
        return words;
    }

    // Clicks slot k; true when it was the round's word (the round settles, «Далее» comes), false when
    // its picture was covered as a wrong one.
    bool pick(int k) {
        click(screen::slotPoint(k));
        const QImage s = waitFor(
            [k](const QImage& i) {
                return i.pixel(screen::slotPoint(k)) == kCoverColour.rgb() ||
                       screen::shown(i, screen::kNextOwn);
            },
            "the pick answered");
        return screen::shown(s, screen::kNextOwn) && s.pixel(screen::slotPoint(k)) != kCoverColour.rgb();
    }

    void nextRound() {
        click(centre(screen::kNextOwn));
        waitFor(
            [](const QImage& s) {
                for (int k = 1; k <= 12; ++k)
                    if (s.pixel(screen::slotPoint(k)) != screen::kGreen) return false;
                return screen::shown(s, screen::kStartOwn) && screen::gone(s, screen::kNextOwn);
            },
            "the start picture after a round");
    }

    // The words of one list of the girl's progress report («hard» or «confident»), made beside the
    // running game as «Успехи» makes it.
    QStringList reportWords(const QString& kind) {
        QFile::remove(path(QStringLiteral("Ki-report.html")));
        Game report(*x_, folder_.path(), {QStringLiteral("--report")});
        EXPECT_TRUE(
            waitUntil([this] { return QFile::exists(path(QStringLiteral("Ki-report.html"))); }, 10000))
            << report.output().toStdString();
        report.waitForExit(10000);
        const QString page = QString::fromUtf8(readFile(QStringLiteral("Ki-report.html")));
        const QString start = QStringLiteral("<ul class=\"wordlist %1\">").arg(kind);
        const qsizetype from = page.indexOf(start);
        if (from < 0) return {};
        const QString list =
            page.mid(from + start.size(), page.indexOf(QStringLiteral("</ul>"), from) - from - start.size());
        QStringList items = list.split(QStringLiteral("</li>"), Qt::SkipEmptyParts);
        for (QString& item : items) item.remove(QStringLiteral("<li>"));
        return items;
    }

    // The history's round lines, the header left out, each without its line end.
    QStringList historyLines(qsizetype rounds) {
        QStringList lines;
        EXPECT_TRUE(waitUntil(
            [&] {
                lines = QString::fromUtf8(readFile(QStringLiteral("Ki-history.csv")))
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
                return lines.size() == rounds + 1;
            },
            5000))
            << "the history holds " << lines.size() << " lines after " << rounds << " rounds";
        if (!lines.isEmpty()) lines.removeFirst();
        return lines;
    }
};

TEST_F(WordReturn, AMissedWordComesBackEveryThirdRoundUntilReadRightTwiceInARow) {
    writeFile(QStringLiteral("Ki.txt"), QByteArray("0\r\n") + QByteArray::number(kExposureSeconds) + "\r\n");
    startGame();
    click(screen::kGirl);
    waitFor([](const QImage& s) { return screen::shown(s, screen::swatch(1)); }, "level bars");
    click(screen::swatch(1));
    waitFor([](const QImage& s) { return screen::shown(s, screen::kStartOwn); }, "the start picture");

    QList<Played> played;
    int missedWord = 0;    // the first word missed: the one followed
    int missedIn = 0;      // the round of that miss
    int lastShown = 0;     // the round it was last shown in
    int rightInRow = 0;    // its reads right since its last miss
    QList<int> comeBackIn; // the rounds it was due in
    QStringList hardThen;  // the report's hard words after its second miss
    // A first pick is right 1 time in 12, so a miss comes within a few rounds; then nine rounds bring
    // it back three times. The bound only keeps a broken game from playing for ever.
    for (int round = 1; round <= 20 && !(missedWord != 0 && rightInRow == kReadsThatEndIt); ++round) {
        if (round > 1) nextRound();
        const QList<int> board = startRound();
        if (HasFailure()) return;
        Played now;
        if (missedWord != 0 && round == lastShown + kDueAfterRounds) {
            // Due, and the most overdue: its picture is on the board and it is the round's word. At its
            // first return it is missed again (a wrong picture first); after that it is read right at
            // the first click.
            const auto slot = board.indexOf(missedWord);
            ASSERT_GE(slot, 0) << "round " << round << ": the word " << missedWord << " missed in round "
                               << missedIn << " is not on the board";
            const bool missAgain = comeBackIn.isEmpty();
            if (missAgain) {
                const int wrong = slot == 0 ? 2 : 1;
                ASSERT_FALSE(pick(wrong))
                    << "round " << round << ": slot " << wrong << " was the round's word";
            }
            ASSERT_TRUE(pick(static_cast<int>(slot) + 1))
                << "round " << round << ": the word " << missedWord << " is on the board but not the round's";
            now = {missedWord, missAgain};
            comeBackIn << round;
            if (missAgain) hardThen = reportWords(QStringLiteral("hard"));
        } else {
            // Any other round: the slots in turn until the round's word.
            int k = 1;
            while (k <= 12 && !pick(k) && !HasFailure()) ++k;
            if (HasFailure()) return;
            ASSERT_LE(k, 12) << "round " << round << ": no slot was the round's word";
            now = {board[k - 1], k > 1};
        }
        played << now;
        if (missedWord == 0 && now.missed) {
            missedWord = now.word;
            missedIn = round;
        }
        if (now.word == missedWord) {
            lastShown = round;
            rightInRow = now.missed ? 0 : rightInRow + 1;
        }
    }
    ASSERT_NE(missedWord, 0) << "no round had a miss";
    ASSERT_EQ(rightInRow, kReadsThatEndIt) << "the missed word was not read right twice in a row";
    EXPECT_GE(comeBackIn.size(), 1);

    // The history says what the screen showed: each round's word, and for a miss the field that says
    // the word was not read; the missed word's lines are exactly the rounds it was shown in.
    const QStringList lines = historyLines(played.size());
    ASSERT_EQ(lines.size(), played.size());
    for (qsizetype i = 0; i < played.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(','));
        ASSERT_GE(fields.size(), 13) << lines[i].toStdString();
        EXPECT_EQ(fields[4], words()[played[i].word - 1])
            << "round " << i + 1 << ": " << lines[i].toStdString();
        if (played[i].missed) {
            EXPECT_EQ(fields[11], QStringLiteral("нет")) << lines[i].toStdString();
            EXPECT_TRUE(lines[i].endsWith(QStringLiteral(",не прочитано: 1"))) << lines[i].toStdString();
        } else {
            EXPECT_EQ(fields.size(), 13) << lines[i].toStdString();
            EXPECT_EQ(fields[11], QStringLiteral("да")) << lines[i].toStdString();
        }
    }

    // The report: missed twice in its last three showings, the word was among the hard ones; read
    // right twice since, at the pace in force, it is among those read with confidence.
    const QString word = words()[missedWord - 1];
    EXPECT_TRUE(hardThen.contains(word)) << hardThen.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(reportWords(QStringLiteral("hard")).contains(word));
    const QStringList confident = reportWords(QStringLiteral("confident"));
    EXPECT_TRUE(confident.contains(word)) << confident.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace e2e
