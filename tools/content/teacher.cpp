#include "teacher.h"

#include "art.h"
#include "bmp555.h"
#include "pack.h"
#include "wordfile.h"

#include "form.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>

namespace vext::content {

namespace {
constexpr int kListSize = 135;    // the game keeps at most this many words
constexpr int kLastDrawn = 115;   // the game draws only words 1..115
constexpr int kLastLevelOne = 39; // words 1..39 are the level-1 words
constexpr int kLastLevelTwo = 59; // words 1..59 the level-2 words
// Whether the word fits the level-1 word box at that box's full type size, in the game's font.
bool fitsOneWordBox(const QString& word) {
    const form::Control& box = form::control(Ctl::EdW1);
    const QString tahoma = QString::fromUtf8(form::kFontFamily.data(), form::kFontFamily.size());
    QFont font(QFontDatabase::families().contains(tahoma) ? tahoma : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(box.font.px);
    font.setBold(box.font.bold);
    return QFontMetrics(font).horizontalAdvance(word) <= box.place.w - 2 * form::kWordBoxPadding;
}

} // namespace

bool addWord(const QString& folder, const QString& picturePath, const QString& word, int number,
             QTextStream& out, QString* error) {
    if (const QString problem = wordProblem(word); !problem.isEmpty()) {
        *error = QStringLiteral("Cannot use \"%1\": %2.").arg(word, problem);
        return false;
    }
    if (number < 0 || number > kListSize) {
        *error = QStringLiteral("The word number must be 1 to %1.").arg(kListSize);
        return false;
    }

    const QDir dir(folder);
    const QString listPath = dir.filePath(QStringLiteral("Word116.str"));
    QStringList words;
    QFile listFile(listPath);
    if (listFile.exists()) {
        if (!listFile.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Cannot read %1: %2.").arg(listPath, listFile.errorString());
            return false;
        }
        words = decodeWordList(listFile.readAll());
        listFile.close();
    }

    const int existing = static_cast<int>(words.indexOf(word)) + 1; // 0 when not in the list
    if (existing > 0 && number > 0 && number != existing) {
        *error = QStringLiteral("\"%1\" is already word number %2; a word may stand in the list only once.")
                     .arg(word)
                     .arg(existing);
        return false;
    }
    const int count = static_cast<int>(words.size());
    if (existing > 0) number = existing;
    if (number == 0) number = count + 1;
    if (number > count + 1) {
        *error = QStringLiteral("The list has %1 words, so the new word can be at most number %2.")
                     .arg(count)
                     .arg(count + 1);
        return false;
    }
    if (number > kListSize) {
        *error = QStringLiteral("The list is full (%1 words): give the number of a word to replace.")
                     .arg(kListSize);
        return false;
    }

    QImageReader reader(picturePath);
    reader.setAutoTransform(true); // photos taken upright but stored turned
    const QImage source = reader.read();
    if (source.isNull()) {
        *error = QStringLiteral("Cannot read the picture %1: %2.").arg(picturePath, reader.errorString());
        return false;
    }

    const QString replaced = number <= count ? words[number - 1] : QString();
    if (number <= count)
        words[number - 1] = word;
    else
        words << word;
    const QByteArray list = encodeWordList(words, error);
    const QString picturePathOut = dir.filePath(QStringLiteral("subjects/%1.bmp").arg(word));
    if (list.isEmpty()) return false;
    if (!dir.mkpath(QStringLiteral("subjects"))) {
        *error = QStringLiteral("Cannot create the folder %1.").arg(dir.filePath(QStringLiteral("subjects")));
        return false;
    }
    if (!tools::writeBmp555(fittedPicture(source), picturePathOut, error)) {
        *error = QStringLiteral("Cannot write %1: %2.").arg(picturePathOut, *error);
        return false;
    }
    if (!writeFile(listPath, list, error)) return false;

    if (existing > 0)
        out << QStringLiteral("\"%1\" is word number %2 already; its picture is now %3.\n")
                   .arg(word)
                   .arg(number)
                   .arg(QDir::toNativeSeparators(picturePathOut));
    else if (!replaced.isEmpty())
        out << QStringLiteral("\"%1\" is now word number %2 in place of \"%3\", with its picture %4.\n")
                   .arg(word)
                   .arg(number)
                   .arg(replaced, QDir::toNativeSeparators(picturePathOut));
    else
        out << QStringLiteral("\"%1\" is now word number %2, with its picture %3.\n")
                   .arg(word)
                   .arg(number)
                   .arg(QDir::toNativeSeparators(picturePathOut));
    if (number > kLastDrawn)
        out << QStringLiteral("Note: the game shows only words 1 to %1. To play with this word, put it in "
                              "place of one of those with --number.\n")
                   .arg(kLastDrawn);
    else if (number <= kLastLevelOne)
        out << QStringLiteral("It is shown at every level.\n");
    else if (number <= kLastLevelTwo)
        out << QStringLiteral("It is shown from level 2 on.\n");
    else
        out << QStringLiteral("It is shown from level 3 on.\n");
    if (!fitsOneWordBox(word))
        out << QStringLiteral(
                   "Note: \"%1\" is wider than the one-word box at level 1; the game shows it there "
                   "in smaller letters. A shorter word reads better.\n")
                   .arg(word);
    return true;
}

} // namespace vext::content
