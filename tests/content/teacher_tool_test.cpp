// make_content add: a parent's or teacher's own word with its picture, put into a game folder.
#include "content_checks.h"

#include "bitmap_decode.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using vext::testing::toWindows1251;

// A run that ends in a crash leaves exitCode at -1, so it can never pass for the 0 of a successful
// add.
struct ToolResult {
    int exitCode = -1;
    QString out, err;
};

// Each test gets a fixture of its own, and so a fresh temporary folder that is deleted with it. A
// test writes the word list, runs the real program as a separate process, then judges it by exit
// code, output and the files left in the folder.
class TeacherTool : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test works on a folder that was
    // never created.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = QDir(dir_.path());
    }

    QString path(const QString& relative) const { return folder_.filePath(relative); }

    // The file is closed when the function returns, so the tool started afterwards reads the
    // complete list.
    void writeList(const QString& text) {
        QFile file(path(QStringLiteral("Word116.str")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toWindows1251(text));
    }
    // A list that cannot be opened comes back empty, which fails the comparisons with the expected
    // words.
    QByteArray list() const {
        QFile file(path(QStringLiteral("Word116.str")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A picture of size w x h, red, saved as a PNG.
    QString redPicture(int w, int h) {
        // The photo lies beside the list and not in subjects, so it doesn't disturb the check that
        // no picture was written there. A second call overwrites the first photo.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString file = path(QStringLiteral("photo.png"));
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }

    ToolResult run(const QStringList& arguments) {
        QProcess process;
        // The arguments go as a list, without a shell, so an empty word, blanks and quotation
        // marks reach the tool as they are.
        process.start(QStringLiteral(VEXT_MAKE_CONTENT), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Extra options stand before the two positional arguments, for example: add --folder F
    // --number 2 photo.png ёжик.
    ToolResult add(const QString& picture, const QString& word, const QStringList& more = {}) {
        return run(QStringList{QStringLiteral("add"), QStringLiteral("--folder"), folder_.path()} + more +
                   QStringList{picture, word});
    }

    QTemporaryDir dir_;
    QDir folder_;
};

// The limits are loose because 5 bits per channel cannot keep each 8-bit value: 255 is stored as
// 31 and may be read back as 248.
bool isRed(QRgb p) {
    return qRed(p) > 230 && qGreen(p) < 20 && qBlue(p) < 20;
}
// Pure red has a grey value of about 87, so no pixel can count as both red and light.
bool isLight(QRgb p) {
    return qGray(p) > 220;
}

TEST_F(TeacherTool, AddedWordGoesAfterTheLastInWindows1251AndItsPictureIsFittedAndCentred) {
    writeList(QStringLiteral("кот\r\nдом\r\n"));
    const ToolResult r = add(redPicture(40, 20), QStringLiteral("жираф"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("под номером 3"))) << r.out.toStdString();
    EXPECT_EQ(list(), toWindows1251(QStringLiteral("кот\r\nдом\r\nжираф\r\n")));

    const QString name = path(QStringLiteral("subjects/жираф.bmp"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    vext::testing::expectGameBitmap(file.readAll(), name);
    QString error;
    const QImage picture = vext::loadBitmapFile(name, &error);
    // Checked before any pixel is read: a picture that failed to load has size 0x0, and the
    // message then gives the loader's reason.
    ASSERT_EQ(picture.size(), QSize(200, 200)) << error.toStdString();
    // 40x20 grows to 200x100, in rows 50..149, on a light background above and below.
    for (const QPoint inside : {QPoint(0, 52), QPoint(100, 100), QPoint(199, 147)})
        EXPECT_TRUE(isRed(picture.pixel(inside))) << inside.x() << "," << inside.y();
    // The probes keep a few pixels away from the edges at rows 50 and 149, where scaling may blend
    // red with the background.
    for (const QPoint outside : {QPoint(100, 45), QPoint(100, 154), QPoint(0, 0), QPoint(199, 199)})
        EXPECT_TRUE(isLight(picture.pixel(outside))) << outside.x() << "," << outside.y();
}

TEST_F(TeacherTool, WordNumberNIsReplacedAndTheOtherLinesStay) {
    writeList(QStringLiteral("кот\r\nдом\r\nсок\r\n"));
    const ToolResult r =
        add(redPicture(300, 600), QStringLiteral("ёжик"), {QStringLiteral("--number"), QStringLiteral("2")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The bytes are spelled out here, so this check of the encoding doesn't depend on the helper
    // that wrote the list.
    EXPECT_EQ(list(), QByteArray("\xEA\xEE\xF2\r\n\xB8\xE6\xE8\xEA\r\n\xF1\xEE\xEA\r\n")); // ё is B8
    // 300x600 shrinks to 100x200, in columns 50..149.
    const QImage picture = vext::loadBitmapFile(path(QStringLiteral("subjects/ёжик.bmp")), nullptr);
    ASSERT_EQ(picture.size(), QSize(200, 200));
    EXPECT_TRUE(isRed(picture.pixel(100, 0)));
    EXPECT_TRUE(isRed(picture.pixel(52, 199)));
    EXPECT_TRUE(isLight(picture.pixel(45, 100)));
    EXPECT_TRUE(isLight(picture.pixel(154, 100)));
}

// Without a number, a word already listed is no error: exit code 0, no third line, and the picture
// is written under its name.
TEST_F(TeacherTool, WordAlreadyInTheListOnlyGetsTheNewPicture) {
    writeList(QStringLiteral("кот\r\nдом\r\n"));
    const ToolResult r = add(redPicture(20, 20), QStringLiteral("кот"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(list(), toWindows1251(QStringLiteral("кот\r\nдом\r\n")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("subjects/кот.bmp"))));
}

TEST_F(TeacherTool, WarnsNamingTheWordWhenItMustBeSetSmallerAtLevelOne) {
    writeList(QStringLiteral("кот\r\nдом\r\n"));
    const ToolResult shortWord =
        add(redPicture(20, 20), QStringLiteral("сок"), {QStringLiteral("--number"), "1"});
    ASSERT_EQ(shortWord.exitCode, 0) << shortWord.err.toStdString();
    EXPECT_FALSE(shortWord.out.contains(QStringLiteral("мельче"))) << shortWord.out.toStdString();
    const QString longWord = QStringLiteral("волшебник-звездочёт");
    const ToolResult r = add(redPicture(20, 20), longWord, {QStringLiteral("--number"), "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("слово «%1» шире рамки для одного слова").arg(longWord)))
        << r.out.toStdString();
}

TEST_F(TeacherTool, RefusesWhatTheGameCouldNotUseAndChangesNothing) {
    const QString original = QStringLiteral("кот\r\nдом\r\n");
    struct Case {
        QString word;
        QStringList more;
        QString picture; // empty: a good picture
    };
    // The word becomes a file name, which rules out separators, reserved characters, outer blanks,
    // dots alone and the Windows device name con. It must also fit the code page and the length
    // limit, and a given number must name an existing line.
    const Case cases[] = {
        {QString(), {}, {}},
        {QStringLiteral("кот/пёс"), {}, {}},
        {QStringLiteral("кто?"), {}, {}},
        {QStringLiteral("a:b"), {}, {}},
        {QStringLiteral("\"мяч\""), {}, {}},
        {QStringLiteral(" кот"), {}, {}},
        {QStringLiteral("кот "), {}, {}},
        {QStringLiteral("."), {}, {}},
        {QStringLiteral(".."), {}, {}},
        {QStringLiteral("con"), {}, {}},
        {QStringLiteral("велосипедвелосипедики"), {}, {}}, // 21 letters
        {QStringLiteral("猫"), {}, {}},                    // not in the Russian code page
        {QStringLiteral("κότα"), {}, {}},
        {QStringLiteral("слон"), {QStringLiteral("--number"), QStringLiteral("5")}, {}}, // list has 2 words
        {QStringLiteral("слон"), {QStringLiteral("--number"), QStringLiteral("0")}, {}},
        {QStringLiteral("дом"), {QStringLiteral("--number"), QStringLiteral("1")}, {}}, // would stand twice
        {QStringLiteral("слон"), {}, QStringLiteral("missing.png")},
        {QStringLiteral("слон"), {}, QStringLiteral("Word116.str")}, // not a picture
    };
    writeList(original);
    const QString good = redPicture(20, 20);
    // The cases share one folder without a reset, which works because each refusal must leave it
    // as it was; a picture left by one case would fail the later ones too.
    for (const Case& c : cases) {
        SCOPED_TRACE(("word \"" + c.word + "\" " + c.more.join(' ') + " " + c.picture).toStdString());
        const ToolResult r = add(c.picture.isEmpty() ? good : path(c.picture), c.word, c.more);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_FALSE(r.err.trimmed().isEmpty()); // says why
        EXPECT_EQ(list(), toWindows1251(original));
        // This also holds when the subjects folder was never created, since a missing folder
        // counts as empty.
        EXPECT_TRUE(QDir(path(QStringLiteral("subjects"))).isEmpty()) << "a picture was written";
    }

    // Twenty letters is the longest word the game keeps whole.
    const ToolResult r = add(good, QStringLiteral("велосипедвелосипедик"));
    // The accepted word, 9 + 11 = 20 letters, comes after the loop because it changes the list and
    // writes a picture, which the checks above forbid.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

} // namespace
