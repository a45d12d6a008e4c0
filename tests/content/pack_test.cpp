// The content pack that ships with the game, read the way the game reads it.
#include "content_checks.h"

#include "bitmap_decode.h"
#include "class_list.h"
#include "wordlist.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using vext::testing::le16;
using vext::testing::le32;

const QDir kContent(QStringLiteral(VEXT_SOURCE_DIR "/content"));

QByteArray readFile(const QString& relative) {
    QFile file(kContent.filePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly))
        << relative.toStdString() << ": " << file.errorString().toStdString();
    return file.readAll();
}

// The pack's words as the game reads them, entries 1..116.
QStringList packWords() {
    const QByteArray bytes = readFile(QStringLiteral("Word116.str"));
    const vext::WordArray entries =
        vext::parseWordList(std::string_view(bytes.constData(), bytes.size())).words;
    QStringList words;
    for (size_t i = 1; i <= 116; ++i) words << QString::fromStdString(entries[i]);
    return words;
}

TEST(ContentPack, WordListHas116LinesInWindows1251EndedByCrLf) {
    const QByteArray bytes = readFile(QStringLiteral("Word116.str"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last line break
    ASSERT_EQ(lines.size(), 116);
    QStringDecoder decoder("windows-1251");
    const vext::WordList parsed = vext::parseWordList(std::string_view(bytes.constData(), bytes.size()));
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(lines[i].endsWith('\r'));
        const QByteArray line = lines[i].chopped(1);
        EXPECT_FALSE(line.contains('\r'));
        EXPECT_FALSE(line.isEmpty());
        // The game decodes the same words, in the same order, and nothing past the 116th.
        EXPECT_EQ(QString(decoder.decode(line)),
                  QString::fromStdString(parsed.words[static_cast<size_t>(i + 1)]));
    }
    EXPECT_FALSE(decoder.hasError());
    EXPECT_TRUE(parsed.words[117].empty());
}

TEST(ContentPack, WordsAreDistinctFileNamesOfAtMost20RussianLetters) {
    const QStringList words = packWords();
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), words.size()) << "a word stands twice";
    for (const QString& word : words) {
        SCOPED_TRACE(word.toStdString());
        EXPECT_LE(word.size(), 20);
        for (const QChar c : word) // so no blank, no dot, nothing a file name cannot hold
            EXPECT_TRUE(c.isLower() && c.script() == QChar::Script_Cyrillic) << "not a small Russian letter";
    }
}

TEST(ContentPack, WordsGetLongerWithTheLevelsThatDrawThem) {
    const QStringList words = packWords();
    for (int n = 1; n <= 115; ++n) {
        const QString& word = words[n - 1];
        SCOPED_TRACE(QStringLiteral("word %1 %2").arg(n).arg(word).toStdString());
        if (n <= 39) { // level 1
            EXPECT_GE(word.size(), 3);
            EXPECT_LE(word.size(), 4);
        } else if (n <= 59) { // joins at level 2
            EXPECT_EQ(word.size(), 5);
        } else { // joins at level 3
            EXPECT_GE(word.size(), 6);
        }
    }
}

TEST(ContentPack, EveryWordHasItsOwnPictureThatTheGameLoadsAs200By200) {
    QSet<QByteArray> seen;
    for (const QString& word : packWords()) {
        const QString name = QStringLiteral("subjects/%1.bmp").arg(word);
        SCOPED_TRACE(name.toStdString());
        QString error;
        const QImage picture = vext::loadBitmapFile(kContent.filePath(name), &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_EQ(picture.size(), QSize(200, 200));
        const QByteArray file = readFile(name);
        vext::testing::expectGameBitmap(file, name);
        EXPECT_FALSE(seen.contains(file)) << "the same picture as another word";
        seen.insert(file);

        // A light background around a colourful thing.
        for (const QPoint corner : {QPoint(8, 8), QPoint(191, 8), QPoint(8, 191), QPoint(191, 191)})
            EXPECT_GT(qGray(picture.pixel(corner)), 200);
        QSet<QRgb> colours;
        for (int y = 0; y < 200; y += 4)
            for (int x = 0; x < 200; x += 4) colours.insert(picture.pixel(x, y));
        EXPECT_GT(colours.size(), 15); // an empty background with its frame has three
    }
}

// The generator never deletes: a word taken off the list must take its picture with it, or
// every new game folder gets a picture no word names.
TEST(ContentPack, SubjectsFolderHoldsOnlyThePicturesOfTheListedWords) {
    QSet<QString> expected;
    for (const QString& word : packWords()) expected.insert(word + QStringLiteral(".bmp"));
    const QStringList present = QDir(kContent.filePath(QStringLiteral("subjects"))).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(present.begin(), present.end()), expected);
}

// A class of 40 needs 40 pictures, each its own, none the picture of a word to find in a round.
TEST(ContentPack, ChildrensPicturesAreDistinctGameBitmapsUnlikeAnyWordsPicture) {
    QSet<QByteArray> words;
    for (const QString& word : packWords())
        words.insert(readFile(QStringLiteral("subjects/%1.bmp").arg(word)));
    QSet<QByteArray> seen;
    for (int n = 1; n <= vext::kChildPictures; ++n) {
        const QString name = QString::fromStdString(vext::childPictureFile(n));
        SCOPED_TRACE(name.toStdString());
        QString error;
        const QImage picture = vext::loadBitmapFile(kContent.filePath(name), &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_EQ(picture.size(), QSize(200, 200));
        const QByteArray file = readFile(name);
        vext::testing::expectGameBitmap(file, name);
        EXPECT_FALSE(seen.contains(file) || words.contains(file));
        seen.insert(file);
    }
    EXPECT_GE(vext::kChildPictures, vext::kMaxChildren);
    EXPECT_EQ(QDir(kContent.filePath(QStringLiteral("children"))).entryList(QDir::Files).size(),
              vext::kChildPictures);
}

TEST(ContentPack, CoverIsAGameBitmapUnlikeAnySubjectPicture) {
    const QString name = QStringLiteral("pz200.bmp");
    QString error;
    const QImage cover = vext::loadBitmapFile(kContent.filePath(name), &error);
    ASSERT_FALSE(cover.isNull()) << error.toStdString();
    EXPECT_EQ(cover.size(), QSize(200, 200));
    vext::testing::expectGameBitmap(readFile(name), name);
    // Not the light background of the subject pictures: a covered slot must look closed.
    EXPECT_LT(qGray(cover.pixel(100, 40)), 160);
}

struct SoundCase {
    const char* file;
    double shortest, longest; // seconds
};

TEST(ContentPack, SoundsAreQuietShortPcmWavesThatStartAndEndInSilence) {
    const SoundCase cases[] = {
        {"Sounds/Drum1.wav", 0.1, 0.6},
        {"Sounds/Boing.wav", 0.25, 1.0},
        {"Sounds/Drum2.wav", 1.5, 3.0},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray wav = readFile(QString::fromLatin1(c.file));
        ASSERT_GE(wav.size(), 44);
        ASSERT_TRUE(wav.startsWith("RIFF"));
        ASSERT_EQ(wav.mid(8, 4), "WAVE");
        EXPECT_EQ(le32(wav, 4), static_cast<quint32>(wav.size() - 8));
        quint32 rate = 0;
        QByteArray data;
        for (int at = 12; at + 8 <= wav.size();) {
            const QByteArray id = wav.mid(at, 4);
            const auto size = static_cast<int>(le32(wav, at + 4));
            if (id == "fmt ") {
                EXPECT_EQ(le16(wav, at + 8), 1);  // PCM
                EXPECT_EQ(le16(wav, at + 10), 1); // mono
                rate = le32(wav, at + 12);
                EXPECT_EQ(le16(wav, at + 22), 16); // bits per sample
            } else if (id == "data") {
                data = wav.mid(at + 8, size);
            }
            at += 8 + size + (size & 1);
        }
        ASSERT_TRUE(rate == 22050 || rate == 44100) << rate;
        ASSERT_EQ(data.size() % 2, 0);
        const int count = static_cast<int>(data.size() / 2);
        const double seconds = static_cast<double>(count) / rate;
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);

        std::vector<int> samples(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            samples[static_cast<size_t>(i)] = static_cast<qint16>(le16(data, 2 * i));
        int peak = 0;
        for (int v : samples) peak = std::max(peak, std::abs(v));
        const double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_LE(peakDb, -3.0);  // not loud
        EXPECT_GE(peakDb, -12.0); // but plainly heard
        // No click: the sound rises from silence and falls back to it.
        EXPECT_LE(std::abs(samples.front()), 100);
        EXPECT_LE(std::abs(samples.back()), 100);
    }
}

TEST(ContentPack, ShipsTheEmojiFontLicence) {
    EXPECT_TRUE(readFile(QStringLiteral("LICENSE-emoji.txt")).contains("SIL OPEN FONT LICENSE Version 1.1"));
}

} // namespace
