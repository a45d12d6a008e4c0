#pragma once
// A game on a recording window in a temporary game folder with a small content set: words
// "w1".."w116", and each subject picture a flat colour whose red value is its word number.
#include "recording_view.h"
#include "state.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vext::test {

inline QImage subjectPicture(int word) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(QColor(word, 100, 200));
    return image;
}
// The word whose picture is drawn in a board slot, or 0 for the cover.
inline int wordIn(const RecordingView& view, int k) {
    const QImage& p = view.pictureIn(slot(k));
    return p.isNull() || QColor(p.pixel(0, 0)).green() != 100 ? 0 : QColor(p.pixel(0, 0)).red();
}

// One game with its own folder; a test that needs several makes several.
class GameWorld {
  public:
    GameWorld() {
        EXPECT_TRUE(dir.isValid());
        QByteArray list;
        for (int i = 1; i <= 116; ++i) list += "w" + QByteArray::number(i) + "\r\n";
        writeFile("Word116.str", list);
        QDir(dir.path()).mkpath("subjects");
        for (int i = 1; i <= 116; ++i)
            EXPECT_TRUE(subjectPicture(i).save(path("subjects/w" + QString::number(i) + ".bmp"), "BMP"));
        QImage cover(200, 200, QImage::Format_RGB32);
        cover.fill(Qt::darkGray);
        EXPECT_TRUE(cover.save(path("pz200.bmp"), "BMP"));
    }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << name.toStdString();
    }
    QByteArray readFile(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Starts the game and goes as far as the ready screen of the given level.
    void startAtLevel(int level, const QByteArray& progress = {}) {
        if (!progress.isNull()) writeFile("Ki.txt", progress);
        EXPECT_TRUE(game.FormCreate());
        game.ImgGam1Click();
        switch (level) {
        case 1:
            game.LbU1Click();
            break;
        case 2:
            game.LbU2Click();
            break;
        case 3:
            game.LbU3Click();
            break;
        case 4:
            game.LbU4Click();
            break;
        default:
            game.LbU5Click();
            break;
        }
    }
    // Starts a round showing the given words and lets the exposure run out.
    void playToBoard(std::initializer_list<int> words) {
        random.queueWords(words);
        game.ImgVperiodClick();
        clock.advance(std::int64_t{game.state().Exposure} * 1000);
        game.ExposureTimer();
    }
    int slotOf(int word) const {
        for (int k = 1; k <= 12; ++k)
            if (game.state().SlotWord[static_cast<std::size_t>(k)] == word) return k;
        return 0;
    }
    // A slot whose word was not shown this round.
    int wrongSlot() const {
        for (int k = 1; k <= 12; ++k)
            if (!game.state().ShownSet.contains(game.state().SlotWord[static_cast<std::size_t>(k)])) return k;
        return 0;
    }

    QTemporaryDir dir;
    RecordingView view;
    FakeClock clock;
    ScriptedRandom random{7};
    Game game{view, clock, random, QDir(dir.path())};
};

class GameTest : public ::testing::Test, public GameWorld {};

} // namespace vext::test
