// The real game behind the real window: the player's clicks reach the game through the controls,
// and what the game does shows on the window.
#include "form_support.h"

#include "game.h"
#include "recording_view.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace vext::test {
namespace {

const QColor kGreen(0, 128, 0);
const QColor kCover(30, 30, 30);

QString wordNumber(int i) {
    return QStringLiteral("слово%1").arg(i);
}
QColor wordColour(int i) {
    return QColor(2 * i, 200, 255 - i);
}

// A game folder with 115 words (in the word list's 8-bit code page), a flat-coloured picture for
// each word and a cover.
class GameFolder {
  public:
    GameFolder() {
        QByteArray list;
        QStringEncoder cp1251("windows-1251");
        QDir folder(dir.path());
        folder.mkpath("subjects");
        for (int i = 1; i <= 115; ++i) {
            list += QByteArray(cp1251.encode(wordNumber(i))) + "\r\n";
            QImage picture(200, 200, QImage::Format_RGB32);
            picture.fill(wordColour(i));
            EXPECT_TRUE(picture.save(folder.filePath("subjects/" + wordNumber(i) + ".bmp"), "BMP"));
        }
        write("Word116.str", list);
        QImage cover(200, 200, QImage::Format_RGB32);
        cover.fill(kCover);
        EXPECT_TRUE(cover.save(folder.filePath("pz200.bmp"), "BMP"));
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

QPoint centreOf(Ctl c) {
    static const std::map<Ctl, QPoint> centres = {{Ctl::GirlPicture, {516, 280}},
                                                  {Ctl::LevelSwatch3, {728, 656}},
                                                  {Ctl::LevelSwatch5, {1128, 656}},
                                                  {Ctl::StartPicture, {884, 100}},
                                                  {Ctl::NextPicture, {788, 96}}};
    if (const auto found = centres.find(c); found != centres.end()) return found->second;
    const int k = indexOf(c) - indexOf(Ctl::Slot1) + 1; // a board slot: the middle of its picture
    static const QPoint slotLeftTop[] = {{24, 72},   {240, 112}, {456, 72},  {664, 192},
                                         {872, 160}, {1080, 96}, {40, 288},  {256, 328},
                                         {456, 280}, {680, 400}, {912, 368}, {1120, 304}};
    return slotLeftTop[k - 1] + QPoint(100, 100);
}

std::set<Ctl> visibleControls(GameForm& form) {
    std::set<Ctl> shown;
    for (int i = 0; i < kControlCount; ++i)
        if (form.view().isVisible(static_cast<Ctl>(i))) shown.insert(static_cast<Ctl>(i));
    return shown;
}

struct Played {
    GameFolder folder;
    std::unique_ptr<GameForm> form = shownForm();
    SteadyClock clock;
    SystemWallClock wallClock;
    ScriptedRandom random{3};
    DiskFiles files{folder.dir.path().toStdString()};
    std::unique_ptr<Game> game;

    void start() {
        game = std::make_unique<Game>(form->view(), clock, random, files, wallClock);
        form->attach(*game);
        ASSERT_TRUE(game->start());
    }
    void click(Ctl c) { clickAt(*form, centreOf(c)); }
    QColor pixel(QPoint designPoint) { return form->grab().toImage().pixelColor(designPoint); }
};

TEST(GameInWindow, choosingTheGirlWithTwentyThreePointsShowsFourStickersAndTheFiveSwatches) {
    Played p;
    p.folder.write("Ki.txt", "23\r\n10\r\n");
    p.start();
    p.click(Ctl::GirlPicture);

    // «Сменить игрока» too, so that the girl and the boy can take turns (an addition to the first game).
    std::set<Ctl> expected = {Ctl::ExitButton, Ctl::ChangePlayerButton, Ctl::GirlPicture, Ctl::Sticker1,
                              Ctl::Sticker2,   Ctl::Sticker3,           Ctl::Sticker4};
    for (int n = 1; n <= 5; ++n) expected.insert(swatch(n));
    EXPECT_EQ(visibleControls(*p.form), expected);
    EXPECT_EQ(p.game->state().score, 23);

    p.click(Ctl::LevelSwatch5); // the swatch without a colour takes its click like the others
    EXPECT_EQ(p.game->state().level, 5);
    EXPECT_FALSE(p.form->view().isVisible(Ctl::GirlPicture));
    EXPECT_TRUE(p.form->view().isVisible(Ctl::StartPicture));
}

TEST(GameInWindow, aRoundAtLevelThreeGoesFromTheStartPictureThroughTheWordsToTheBoardAndItsPicks) {
    Played p;
    p.folder.write("Ki.txt", "0\r\n1\r\n"); // one second of exposure keeps the test short
    p.start();
    p.click(Ctl::GirlPicture);
    p.click(Ctl::LevelSwatch3);
    ASSERT_TRUE(p.form->view().isVisible(Ctl::StartPicture));

    p.random.queueWords({5, 60, 110});
    p.click(Ctl::StartPicture);
    EXPECT_TRUE(p.form->view().isVisible(Ctl::WordBox3));
    EXPECT_EQ(p.form->control(Ctl::WordBox3)->property("text").toString(), "слово5, слово60, слово110");
    EXPECT_TRUE(p.form->view().isVisible(Ctl::SecondsLabel));
    EXPECT_EQ(p.form->control(Ctl::ScoreLabel)->property("text").toString(), " 0 ");
    // The board's pictures are drawn into the slots now, but a hidden slot shows none of them.
    for (int k = 1; k <= 12; ++k) {
        const int word = p.game->state().slotWord[static_cast<std::size_t>(k)];
        EXPECT_NE(p.pixel(centreOf(slot(k))), wordColour(word)) << "Img" << k;
    }

    // The exposure ends by the window's timers alone.
    ASSERT_TRUE(waitUntil([&] { return p.form->view().isVisible(Ctl::Slot1); }, 4000));
    EXPECT_FALSE(p.form->view().isVisible(Ctl::WordBox3));
    EXPECT_FALSE(p.form->view().isVisible(Ctl::SecondsLabel));
    std::set<int> onBoard;
    for (int k = 1; k <= 12; ++k) {
        const int word = p.game->state().slotWord[static_cast<std::size_t>(k)];
        onBoard.insert(word);
        EXPECT_TRUE(p.form->view().isVisible(slot(k)));
        EXPECT_EQ(p.pixel(centreOf(slot(k))), wordColour(word)) << "Img" << k << " word " << word;
    }
    EXPECT_EQ(onBoard.size(), 12u);
    for (int w : {5, 60, 110}) EXPECT_EQ(onBoard.count(w), 1u) << w;
    // The empty progress frame: a silver outline, green inside.
    EXPECT_EQ(p.pixel({340, 2}), QColor(192, 192, 192));
    EXPECT_EQ(p.pixel({489, 51}), QColor(192, 192, 192));
    EXPECT_EQ(p.pixel({415, 27}), kGreen);

    for (int w : {110, 5, 60})
        for (int k = 1; k <= 12; ++k)
            if (p.game->state().slotWord[static_cast<std::size_t>(k)] == w) p.click(slot(k));
    for (QPoint box : {QPoint(365, 27), QPoint(415, 27), QPoint(465, 27)})
        EXPECT_EQ(p.pixel(box), QColor(255, 255, 0)) << box.x();
    EXPECT_EQ(p.game->state().score, 1);
    EXPECT_EQ(p.form->control(Ctl::ScoreLabel)->property("text").toString(), " 1 ");
    EXPECT_TRUE(p.form->view().isVisible(Ctl::NextPicture));
    for (int k = 1; k <= 12; ++k) {
        const int word = p.game->state().slotWord[static_cast<std::size_t>(k)];
        const bool shown = word == 5 || word == 60 || word == 110;
        EXPECT_EQ(p.pixel(centreOf(slot(k))), shown ? wordColour(word) : kCover) << "Img" << k;
    }

    p.click(Ctl::NextPicture);
    EXPECT_FALSE(p.form->view().isVisible(Ctl::Slot1));
    EXPECT_TRUE(p.form->view().isVisible(Ctl::StartPicture));
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(p.form->view().isVisible(speedButton(n)));
    EXPECT_EQ(p.pixel({365, 27}), kGreen);
    EXPECT_EQ(p.pixel({340, 2}), QColor(192, 192, 192));
}

// Under «Авто», three faultless rounds at one second: the next round's time stays on the button and
// the next level's bar comes up marked after «Далее»; a click on it gives the next round more words.
TEST(GameInWindow, theAutomaticPaceShowsItsSecondsAndHintsTheNextLevel) {
    for (const QSize size : {QSize(1366, 768), QSize(1024, 600)}) {
        SCOPED_TRACE(size.width());
        Played p;
        p.form->resize(size);
        p.folder.write("Ki.txt", "0\r\n1\r\n");
        p.folder.write("Ki-pace.txt", "авто\r\n");
        p.start();
        p.click(Ctl::GirlPicture);
        clickAt(*p.form, {328, 656}); // level one
        ASSERT_EQ(p.game->state().level, 1);
        for (int round = 1; round <= 3; ++round) {
            p.random.queueWords({round});
            p.click(Ctl::StartPicture);
            ASSERT_TRUE(waitUntil([&] { return p.form->view().isVisible(Ctl::Slot1); }, 4000));
            for (int k = 1; k <= 12; ++k)
                if (p.game->state().slotWord[static_cast<std::size_t>(k)] == round) p.click(slot(k));
            ASSERT_TRUE(p.form->view().isVisible(Ctl::NextPicture));
            p.click(Ctl::NextPicture);
        }
        auto* automatic = qobject_cast<QToolButton*>(p.form->control(Ctl::AutoButton));
        ASSERT_NE(automatic, nullptr);
        EXPECT_TRUE(automatic->isVisible());
        EXPECT_TRUE(automatic->isChecked());
        EXPECT_EQ(automatic->text(), "Авто 1");
        QWidget* hint = p.form->control(Ctl::LevelSwatch2);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->property("text").toString(), "Попробуй 2 слова!");
        EXPECT_EQ(p.form->grab().toImage().pixelColor(toWindow(*p.form, {615, 668})), QColor(192, 192, 192))
            << "not the second bar's own fill";
        clickAt(*p.form, {528, 656});
        EXPECT_EQ(p.game->state().level, 2);
        EXPECT_FALSE(hint->isVisible());
    }
}

} // namespace
} // namespace vext::test
