/*
 * Puts one word with its picture into a game folder through a WordBook. addWord loads the list,
 * settles which number the word gets, changes that line in the book, refuses what the game could
 * not use, attaches the picture and calls save() only when all of that has succeeded. Messages for
 * the user go to out after the save, reasons for a refusal to *error. textWidth is handed to the
 * book as its measure for words too wide for their box.
 */
#include "teacher.h"

#include "disk_files.h"
#include "form.h"
#include "game.h"
#include "subject_file.h"
#include "text.h"
#include "word_book.h"
#include "word_fit.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>

namespace vext::content {

namespace {

// The width of a word in the game's font (the first of the form's families the system has), at a
// control's size.
int textWidth(std::string_view word, const form::Font& size) {
    // Families are matched by their exact names. A string_view need not end in a zero byte, hence
    // the explicit sizes in the conversions.
    const QStringList installed = QFontDatabase::families();
    const std::string_view family = form::chooseFontFamily([&installed](std::string_view f) {
        return installed.contains(QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size())));
    });
    QFont font(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    // Set in pixels, so the screen's resolution does not change the measured width.
    font.setPixelSize(size.px);
    font.setBold(size.bold);
    return QFontMetrics(font).horizontalAdvance(
        QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
}

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// Copies the reason of the first mark of this kind; without a match *reason is left untouched.
bool hasMark(const WordEntry& w, WordMarkKind kind, std::string* reason = nullptr) {
    for (const WordMark& m : w.marks)
        if (m.kind == kind) {
            if (reason) *reason = m.reason;
            return true;
        }
    return false;
}

QString levelsOf(int number) {
    switch (groupOfWord(number)) {
    case 0:
        return QStringLiteral("Оно показывается на всех уровнях.\n");
    case 1:
        return QStringLiteral("Оно показывается со второго уровня.\n");
    case 2:
        return QStringLiteral("Оно показывается с третьего уровня.\n");
    default:
        return QStringLiteral(
                   "Внимание: игра показывает только слова с 1 по %1. Чтобы слово появилось в игре, "
                   "поставьте его на место одного из них (--number).\n")
            .arg(kLastShownWord);
    }
}

} // namespace

// A number of 0 means the caller chose none. error must not be null.
bool addWord(const QString& folder, const QString& picturePath, const QString& word, int number,
             QTextStream& out, QString* error) {
    DiskFiles files(DiskFiles::fromUtf8(QDir(folder).absolutePath().toStdString()));
    WordBook book(files, form::widerThanWordBox(textWidth));
    const std::string listProblem = book.load();
    // A load problem is fatal only if the list file is there; a folder without one may still
    // receive a word.
    if (!listProblem.empty() && files.exists(kWordListFile)) {
        *error = fromStd(listProblem);
        return false;
    }

    const std::string text = word.toStdString();
    const QString quoted = QStringLiteral("«%1»").arg(word);
    if (word.trimmed().isEmpty()) {
        *error = QStringLiteral("Слово пустое.");
        return false;
    }
    // Outer spaces are refused, not trimmed. The empty check comes first, so a word of spaces
    // alone is reported as empty.
    if (word.trimmed() != word) {
        *error = QStringLiteral("Слово %1 начинается или кончается пробелом.").arg(quoted);
        return false;
    }
    if (number < 0 || number > kWordLines) {
        *error = QStringLiteral("Номер слова должен быть от 1 до %1.").arg(kWordLines);
        return false;
    }
    int count = 0, existing = 0;
    for (int n = 1; n <= kWordLines; ++n) {
        if (!book.word(n).text.empty()) count = n;
        if (existing == 0 && book.word(n).text == text) existing = n;
    }
    if (existing > 0 && number > 0 && number != existing) {
        *error = QStringLiteral("Слово %1 уже стоит под номером %2; в списке слово может стоять только раз.")
                     .arg(quoted)
                     .arg(existing);
        return false;
    }
    if (existing > 0) number = existing;
    // With 10 as the last filled line, no number gives 11. Asking for 11 is the same, and 12 is
    // refused because it would leave a gap.
    if (number == 0) number = count + 1;
    if (number > count + 1) {
        *error = QStringLiteral("В списке %1, поэтому новое слово может получить номер не больше %2.")
                     .arg(fromStd(text::counted(count, "слово", "слова", "слов")))
                     .arg(count + 1);
        return false;
    }
    // Only a call without a number gets here, when the last line is already filled: larger numbers
    // given by the user were refused above.
    if (number > kWordLines) {
        *error = QStringLiteral("Список полон (%1 слов): укажите номер слова, которое заменить (--number).")
                     .arg(kWordLines);
        return false;
    }

    // Copied before changeText overwrites the line, for the message at the end; empty means the
    // line was free.
    const std::string replaced = book.word(number).text;
    if (const Outcome changed = book.changeText(number, text, PictureChoice::TakeMine); !changed.done()) {
        *error = fromStd(changed.message);
        return false;
    }
    // What the game could not use is refused here; the window only marks it.
    std::string reason;
    // The marks are read after changeText, so they belong to the new word. If both are present,
    // the file name reason is the one reported.
    if (hasMark(book.word(number), WordMarkKind::NotAFileName, &reason) ||
        hasMark(book.word(number), WordMarkKind::NotInCodePage, &reason)) {
        *error = QStringLiteral("Слово %1 не годится: %2.").arg(quoted, fromStd(reason));
        return false;
    }
    // A relative picture path is resolved against the current directory, not against the game
    // folder given in folder.
    const MadePicture made = book.makePicture(QDir::current().absoluteFilePath(picturePath).toStdString());
    if (!made.error.empty()) {
        *error = fromStd(made.error);
        return false;
    }
    if (const Outcome taken = book.takePicture(number, made); !taken.done()) {
        *error = fromStd(taken.message);
        return false;
    }
    const Outcome saved = book.save();
    if (!saved.done()) {
        *error = fromStd(saved.message);
        return false;
    }

    const QString pictureFile =
        QDir::toNativeSeparators(fromStd(files.path(subjectFile(text).value_or(std::string()))));
    // This case must come first: for a word already in the list, replaced holds the same word, and
    // the next branch would say that it replaced itself.
    if (existing > 0)
        out << QStringLiteral("Слово %1 уже стоит под номером %2; его картинка теперь %3.\n")
                   .arg(quoted)
                   .arg(number)
                   .arg(pictureFile);
    else if (!replaced.empty())
        out << QStringLiteral("Слово %1 теперь под номером %2 вместо «%3», его картинка — %4.\n")
                   .arg(quoted)
                   .arg(number)
                   .arg(fromStd(replaced), pictureFile);
    else
        out << QStringLiteral("Слово %1 теперь под номером %2, его картинка — %3.\n")
                   .arg(quoted)
                   .arg(number)
                   .arg(pictureFile);
    // «Сохранено.» goes without saying here; what follows it (the pictures kept) does not.
    if (const std::size_t more = saved.message.find(". "); more != std::string::npos)
        out << fromStd(saved.message.substr(more + 2)) << '\n';
    out << levelsOf(number);
    // Only a warning: the word has already been saved, and a wide one can still be shown.
    if (hasMark(book.word(number), WordMarkKind::TooWide))
        out << QStringLiteral(
                   "Внимание: слово %1 шире рамки для одного слова на первом уровне; там игра напишет "
                   "его мельче. Короткое слово читается легче.\n")
                   .arg(quoted);
    return true;
}

} // namespace vext::content
