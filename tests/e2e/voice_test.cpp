// Hearing the words on the real program: after a round with a wrong pick the word's recording in
// voices/ is played (seen in the sound log the program keeps when VEXT_SOUND_LOG is set) while its
// picture is framed and the word written over it, and «Далее» takes them away and plays on.
#include "content_set.h"
#include "form.h"
#include "game_on_screen.h"

#include <QDir>

namespace e2e {
namespace {

// A WAV of silence: 8 kHz, 8 bits, mono, ms long.
QByteArray silentWav(int ms) {
    const quint32 samples = static_cast<quint32>(8 * ms);
    auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const QByteArray fmt =
        "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
    const QByteArray body =
        "WAVE" + fmt + "data" + le(samples, 4) + QByteArray(static_cast<int>(samples), '\x80');
    return "RIFF" + le(static_cast<quint32>(body.size()), 4) + body;
}

class Voice : public GameOnScreen {
  protected:
    void SetUp() override {
        GameOnScreen::SetUp();
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("voices")));
        // Every word a one-word round may show has its recording.
        for (int n = 1; n <= 39; ++n)
            writeFile(QStringLiteral("voices/%1.wav").arg(words()[n - 1]), silentWav(3000));
        qputenv("VEXT_SOUND_LOG", log().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("VEXT_SOUND_LOG");
        GameOnScreen::TearDown();
    }
    QString log() const { return path(QStringLiteral("sounds.log")); }

    // A pixel of the frame around slot k that no picture and no button lies over: the frame is
    // drawn under the slots, and on some sides a neighbour hides it (slot 9's left, under slot 8).
    static QPoint frameOf(int k) {
        const QRect picture = screen::slot(k);
        const QPoint candidates[] = {{picture.left() - 4, picture.center().y()},
                                     {picture.center().x(), picture.top() - 4},
                                     {picture.right() + 4, picture.center().y()},
                                     {picture.center().x(), picture.bottom() + 4}};
        for (const QPoint& p : candidates) {
            bool covered = screen::kNext.contains(p);
            for (int j = 1; j <= 12; ++j) covered = covered || screen::slot(j).contains(p);
            if (!covered) return p;
        }
        ADD_FAILURE() << "no side of slot " << k << "'s frame is in sight";
        return candidates[0];
    }
};

TEST_F(Voice, AfterAMissTheWordsRecordingIsPlayedWhileItsPictureIsFramedAndTheWordWrittenOverIt) {
    startGame();
    click(screen::kGirl);
    waitFor([](const QImage& s) { return screen::shown(s, screen::swatch(1)); }, "level bars");
    click(screen::swatch(1));

    // The slots are picked in turn until the shown word's is: a round whose first pick is right has
    // no miss, and the next round is played.
    int rightSlot = 0;
    for (int round = 0; round < 4 && rightSlot == 0; ++round) {
        if (round > 0) {
            click(centre(screen::kNextOwn));
            waitFor([](const QImage& s) { return screen::shown(s, screen::kStartOwn); }, "the next round");
        }
        waitFor([](const QImage& s) { return screen::shown(s, screen::kStartOwn); }, "the start picture");
        click(centre(screen::kStartOwn));
        waitFor(
            [](const QImage& s) {
                const auto colours = screen::slotColours(s);
                return std::all_of(colours.begin(), colours.end(),
                                   [](QRgb c) { return wordOfColour(c).has_value(); });
            },
            "the board", boardWaitMs(kFirstExposureSeconds));
        for (int k = 1; k <= 12; ++k) {
            click(screen::slotPoint(k));
            const QImage s = waitFor(
                [k](const QImage& i) {
                    return i.pixel(screen::slotPoint(k)) == kCoverColour.rgb() ||
                           screen::shown(i, screen::kNextOwn);
                },
                "the pick answered");
            if (screen::shown(s, screen::kNextOwn)) {
                if (k > 1) rightSlot = k;
                break;
            }
        }
    }
    ASSERT_GT(rightSlot, 0) << "no round with a miss";
    const QImage settled = x_->screenshot();
    const std::optional<int> word = wordOfColour(settled.pixel(screen::slotPoint(rightSlot)));
    ASSERT_TRUE(word.has_value());

    // Framed, and the word written over the top of its picture: dark type on a light band.
    const vext::form::WordCaption& caption = vext::form::kWordCaption;
    const QRect band(screen::slot(rightSlot).topLeft(), QSize(200, caption.band.h));
    const QRgb light = qRgb(caption.fill.r, caption.fill.g, caption.fill.b);
    const QImage framed = waitFor(
        [&](const QImage& s) {
            return s.pixel(frameOf(rightSlot)) == screen::kYellow &&
                   s.pixel(band.left() + 2, band.center().y()) == light;
        },
        "the word's picture framed and the word over it", 5000);
    int ink = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            ink += qRed(framed.pixel(x, y)) + qGreen(framed.pixel(x, y)) + qBlue(framed.pixel(x, y)) < 200;
    EXPECT_GT(ink, 150) << "no word on the band";
    EXPECT_GT(screen::shareOf(framed, band, light), 0.5);
    QFile file(log());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString played = QString::fromUtf8(file.readAll());
    EXPECT_EQ(played.count(QStringLiteral("/voices/")), 1) << played.toStdString();
    EXPECT_TRUE(played.contains(
        QDir(folder_.path()).absoluteFilePath(QStringLiteral("voices/%1.wav\n").arg(words()[*word - 1]))))
        << played.toStdString();

    // «Далее» while it is said: the frame goes and the game plays on.
    click(centre(screen::kNextOwn));
    const QImage next =
        waitFor([](const QImage& s) { return screen::shown(s, screen::kStartOwn); }, "the next round");
    EXPECT_EQ(next.pixel(frameOf(rightSlot)), screen::kGreen);
    EXPECT_TRUE(game_->running());
}

} // namespace
} // namespace e2e
