// The grown-ups' window for words and pictures, end to end: PVext --words on a copy of the bundled
// folder in Xvfb, driven by keys and the standard file dialog as a teacher would. Word 12 gets a
// picture from a PNG with transparency, then from a phone photo stored sideways with an EXIF
// orientation tag; its text changes; two words swap; «Сохранить». Then the files are read back (the
// list byte for byte, the new picture's pixels, the old picture kept) and the game plays a round on
// the new list.
#include "screen.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace e2e {
namespace {

namespace fs = std::filesystem;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The bundled list's words, word 1 first (Windows-1251, CR LF as the game reads them).
QStringList listWords(const QByteArray& bytes) {
    QStringDecoder cp1251("windows-1251");
    QStringList words = QString(cp1251(bytes)).split(QStringLiteral("\r\n"));
    if (!words.isEmpty() && words.back().isEmpty()) words.pop_back();
    return words;
}

QByteArray listBytes(const QStringList& words) {
    QStringEncoder cp1251("windows-1251");
    QByteArray bytes;
    for (const QString& w : words) bytes += QByteArray(cp1251(w)) + "\r\n";
    return bytes;
}

// How far a colour is from another, the largest of the three channels' differences.
int distance(QColor a, QColor b) {
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

class WordsWindowEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid() && photos_.isValid());
        const fs::path content = fs::path(VEXT_SOURCE_DIR) / "content";
        fs::copy(content, folder_.path().toStdString(), fs::copy_options::recursive);
    }
    void TearDown() override {
        program_.reset();
        x_.reset();
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    // The program's visible windows, waited for until there are that many; when they never are,
    // the screen is saved as e2e-failure-windows-<count>.png to show what was there.
    bool windowsAre(int count) {
        if (waitUntil([&] { return program_->visibleWindows().size() == count; }, 10000)) return true;
        x_->screenshot().save(QStringLiteral("e2e-failure-windows-%1.png").arg(count));
        return false;
    }
    // Gives the keyboard to a window (there is no window manager to do it).
    void focus(const QString& id) {
        // Not --sync: Qt hands the focus on to a window of its own at once, and xdotool would wait.
        ASSERT_TRUE(x_->xdotool({QStringLiteral("windowfocus"), id})) << id.toStdString();
        QThread::msleep(100);
    }
    // Waits for a visible window of the program that is none of those known (a dialog, a box),
    // gives it the keyboard and returns its id; empty when none comes. (xdotool's --name cannot
    // tell Cyrillic titles apart, so windows are told by their ids.) A window without a title (the
    // file dialog's completion list, shown a moment while a path is typed) or one gone before it
    // takes the keyboard is passed over.
    QString newWindow(const QStringList& known) {
        QString id;
        waitUntil(
            [&] {
                for (const QString& w : program_->visibleWindows()) {
                    QString title;
                    if (known.contains(w) || !x_->xdotool({QStringLiteral("getwindowname"), w}, &title) ||
                        title.trimmed().isEmpty())
                        continue;
                    // Not --sync: Qt hands the focus on to a window of its own at once, and xdotool
                    // would wait.
                    if (x_->xdotool({QStringLiteral("windowfocus"), w})) {
                        id = w;
                        return true;
                    }
                }
                return false;
            },
            10000);
        if (id.isEmpty())
            x_->screenshot().save(QStringLiteral("e2e-failure-no-new-window.png"));
        else
            QThread::msleep(100);
        return id;
    }
    void keys(const QStringList& names) {
        for (const QString& k : names) ASSERT_TRUE(x_->key(k)) << k.toStdString();
    }
    // Types the text. xdotool types a letter the keyboard map lacks by remapping a spare key for
    // it, and the program may read the key after the map has changed again (letters are lost): so
    // Cyrillic text is typed with the Russian map set, which has every letter of it.
    void type(const QString& text) {
        const bool cyrillic =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
        if (cyrillic) setKeyboard(QStringLiteral("ru"));
        ASSERT_TRUE(
            x_->xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}));
        if (cyrillic) setKeyboard(QStringLiteral("us"));
    }
    void setKeyboard(const QString& layout) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), x_->display(),
                                                                  QStringLiteral("-layout"), layout}),
                  0);
        QThread::msleep(200); // the program reads the new map
    }

    // Chooses a picture for the selected word through the standard file dialog and takes it.
    void givePicture(const QString& file) {
        keys({QStringLiteral("ctrl+o")});
        const QString dialog = newWindow({main_});
        ASSERT_FALSE(dialog.isEmpty()) << "no file dialog: " << program_->output().toStdString();
        type(file);
        keys({QStringLiteral("Return")});
        const QString preview = newWindow({main_, dialog});
        ASSERT_FALSE(preview.isEmpty()) << "no preview: " << program_->output().toStdString();
        keys({QStringLiteral("Return")}); // «Взять»
        ASSERT_TRUE(windowsAre(1));
        focus(main_);
    }
    // Answers the box or dialog that comes with keys; back to the main window once it is gone.
    void answer(const QStringList& keysToPress) {
        ASSERT_FALSE(newWindow({main_}).isEmpty()) << program_->output().toStdString();
        keys(keysToPress);
        ASSERT_TRUE(windowsAre(1));
        focus(main_);
    }

    QTemporaryDir folder_, photos_;
    QString main_; // the words window's id
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Game> program_;
};

TEST_F(WordsWindowEndToEnd, Word12GetsPicturesAndANewTextTwoWordsSwapAndTheGamePlaysTheSavedList) {
    // A PNG with transparency, and a phone photo stored sideways: 300 × 150 as stored, red left
    // and blue right, tagged "turn 90° clockwise" — upright, red on top and blue below.
    QImage clear(160, 160, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int y = 40; y < 120; ++y)
        for (int x = 40; x < 120; ++x) clear.setPixelColor(x, y, QColor(0, 128, 0));
    const QString png = photos_.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(clear.save(png));
    QImage sideways(300, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            sideways.setPixelColor(x, y, x < 150 ? QColor(220, 0, 0) : QColor(0, 0, 220));
    const QString jpeg = photos_.filePath(QStringLiteral("phone.jpg"));
    ASSERT_TRUE(sideways.save(jpeg, "JPEG", 95));
    ASSERT_EQ(std::system(
                  ("exiftool -q -overwrite_original -Orientation=6 -n '" + jpeg.toStdString() + "'").c_str()),
              0)
        << "exiftool (Debian libimage-exiftool-perl) is needed";

    const QByteArray listBefore = readAll(path(QStringLiteral("Word116.str")));
    const QByteArray honeyBefore = readAll(path(QStringLiteral("subjects/мёд.bmp")));
    QStringList expected = listWords(listBefore);
    ASSERT_EQ(expected.value(11), QStringLiteral("мёд"));

    x_ = std::make_unique<XServer>();
    ASSERT_TRUE(x_->ok()) << x_->error().toStdString();
    program_ = std::make_unique<Game>(*x_, folder_.path(), QStringList{QStringLiteral("--words")});
    ASSERT_TRUE(program_->running()) << program_->output().toStdString();
    // Painted: the root window's black gives way to the window, thumbnails and all (they are made
    // before it shows).
    const Waited painted = waitForScreen(
        *x_, [](const QImage& s) { return screen::shareOf(s, QRect(0, 0, 600, 400), 0xff000000) < 0.05; },
        10000, QStringLiteral("words window"));
    ASSERT_TRUE(painted.ok) << program_->output().toStdString();
    ASSERT_TRUE(windowsAre(1));
    main_ = program_->visibleWindows().value(0);
    focus(main_);

    // Word 1 is selected at the start: down to word 12.
    for (int i = 0; i < 11; ++i) keys({QStringLiteral("Down")});
    givePicture(png);
    givePicture(jpeg);

    // The new text; the picture goes with it.
    keys({QStringLiteral("F2")});
    ASSERT_FALSE(newWindow({main_}).isEmpty());
    keys({QStringLiteral("ctrl+a")});
    type(QStringLiteral("пчёлка"));
    keys({QStringLiteral("Return")});
    ASSERT_TRUE(windowsAre(1));
    focus(main_);
    expected[11] = QStringLiteral("пчёлка");

    // Word 2 and word 50 change places.
    for (int i = 0; i < 10; ++i) keys({QStringLiteral("Up")});
    keys({QStringLiteral("ctrl+m")});
    const QString number = newWindow({main_});
    ASSERT_FALSE(number.isEmpty());
    keys({QStringLiteral("ctrl+a")});
    type(QStringLiteral("50"));
    keys({QStringLiteral("Return")});
    const QString told = newWindow({main_, number}); // where the word is now, said in a box
    ASSERT_FALSE(told.isEmpty());
    keys({QStringLiteral("Return")});
    ASSERT_TRUE(windowsAre(1));
    focus(main_);
    std::swap(expected[1], expected[49]);

    keys({QStringLiteral("ctrl+s")});
    answer({QStringLiteral("Return")}); // «Сохранено…»

    EXPECT_EQ(readAll(path(QStringLiteral("Word116.str"))), listBytes(expected));
    const QByteArray bee = readAll(path(QStringLiteral("subjects/пчёлка.bmp")));
    ASSERT_GT(bee.size(), 54);
    EXPECT_EQ(bee.mid(28, 2), QByteArray("\x10\x00", 2)) << "not 16 bits a pixel";
    const QImage picture = QImage::fromData(bee, "BMP");
    ASSERT_EQ(picture.size(), QSize(200, 200));
    // Upright (red above blue), fitted to 100 × 200 in the middle, the light background beside it.
    EXPECT_LT(distance(picture.pixelColor(100, 40), QColor(220, 0, 0)), 40);
    EXPECT_LT(distance(picture.pixelColor(100, 160), QColor(0, 0, 220)), 40);
    const QColor background = picture.pixelColor(10, 100);
    EXPECT_GT(background.lightness(), 200) << "the margin is not the light background";
    EXPECT_EQ(picture.pixelColor(190, 100), background);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("subjects/мёд.bmp"))));
    bool kept = false;
    for (const QString& name : QDir(path(QStringLiteral("subjects/прежние"))).entryList(QDir::Files))
        kept = kept || readAll(path(QStringLiteral("subjects/прежние/") + name)) == honeyBefore;
    EXPECT_TRUE(kept) << "the old picture of мёд is not in subjects/прежние";
    program_.reset();

    // The game on the saved folder: a level-one round shows one of the new list's first 39 words,
    // and its picture (read from the saved files) is on the board to be clicked.
    program_ = std::make_unique<Game>(*x_, folder_.path());
    // The start screen as the game's own tests wait for it (the green all round, the exit button).
    ASSERT_TRUE(waitForScreen(
                    *x_,
                    [](const QImage& s) {
                        return screen::shareOf(s, QRect(0, 400, kScreenWidth, 300), screen::kGreen) == 1.0 &&
                               screen::shown(s, screen::kGirl) && screen::shown(s, screen::kBoy) &&
                               screen::shown(s, screen::kExit);
                    },
                    10000, QStringLiteral("start screen after the words window"))
                    .ok);
    // A click that comes while the new window is still being mapped can be lost: clicked again.
    bool swatches = false;
    for (int attempt = 0; attempt < 3 && !swatches; ++attempt) {
        ASSERT_TRUE(x_->click(screen::kGirl.center()));
        swatches = waitForScreen(
                       *x_, [](const QImage& s) { return screen::shown(s, screen::swatch(1)); }, 3000,
                       QStringLiteral("level swatches"))
                       .ok;
    }
    ASSERT_TRUE(swatches);
    ASSERT_TRUE(x_->click(screen::swatch(1).center()));
    ASSERT_TRUE(waitForScreen(
                    *x_, [](const QImage& s) { return screen::shown(s, screen::kStartOwn); }, 5000,
                    QStringLiteral("start picture"))
                    .ok);
    ASSERT_TRUE(x_->click(screen::kStartOwn.center()));
    const QStringList levelOne = expected.mid(0, 39);
    const Waited exposure = waitForScreen(
        *x_, [&](const QImage& s) { return screen::readOneWord(s, levelOne).has_value(); }, 5000,
        QStringLiteral("a word of the new list"));
    ASSERT_TRUE(exposure.ok);
    const auto seen = screen::readOneWord(exposure.screen, levelOne);
    ASSERT_TRUE(seen);
    EXPECT_LT(seen->mismatch, 0.15);
    const QImage shownPicture(path(QStringLiteral("subjects/") + seen->text + QStringLiteral(".bmp")), "BMP");
    ASSERT_EQ(shownPicture.size(), QSize(200, 200)) << seen->text.toStdString();
    // The board: the slot whose pixels are the shown word's picture.
    auto mismatchAt = [&](const QImage& s, int k) {
        const QPoint at = screen::slotPoint(k), inPicture = at - screen::slot(k).topLeft();
        int worst = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                worst = std::max(worst, distance(s.pixelColor(at + QPoint(dx, dy)),
                                                 shownPicture.pixelColor(inPicture + QPoint(dx, dy))));
        return worst;
    };
    int rightSlot = 0;
    const Waited board = waitForScreen(
        *x_,
        [&](const QImage& s) {
            for (int k = 1; k <= 12; ++k)
                if (mismatchAt(s, k) <= 8) {
                    rightSlot = k;
                    return true;
                }
            return false;
        },
        boardWaitMs(kFirstExposureSeconds), QStringLiteral("the shown word's picture on the board"));
    ASSERT_TRUE(board.ok) << seen->text.toStdString();
    ASSERT_TRUE(x_->click(screen::slotPoint(rightSlot)));
    EXPECT_TRUE(waitForScreen(
                    *x_,
                    [](const QImage& s) {
                        return screen::progressBoxFilled(s, 1) && screen::shown(s, screen::kNextOwn);
                    },
                    5000, QStringLiteral("the round settled"))
                    .ok);
}

} // namespace
} // namespace e2e
