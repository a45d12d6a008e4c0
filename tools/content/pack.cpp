/*
 * Builds the content pack from the built-in table of words and emoji. The table is parsed and
 * checked as a whole before a folder or file is made; then come the word pictures, the children's
 * pictures, the word list, the cover, the licence notice and the sounds. The first failure ends
 * the run, and files written before it stay. The reason travels up through *error, and outer steps
 * put the path, word or picture number in front of it, so error must not be null here.
 */
#include "pack.h"

#include "art.h"
#include "bmp555.h"
#include "class_list.h"
#include "sounds.h"
#include "wordfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <iterator>

namespace vext::content {

namespace {

struct TableRow {
    QString word;
    QString emoji;
};

// The rows of words.tsv, word 1 first; lines starting with # are comments.
QList<TableRow> readTable(QString* error) {
    QFile file(QStringLiteral(":/content/words.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the word table is missing from the program");
        return {};
    }
    QList<TableRow> rows;
    QSet<QString> seen;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Comments and blank lines are skipped but still counted, so the number in a message is the
    // one an editor shows.
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // This also drops the empty piece that split() leaves after a final newline.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString where = QStringLiteral("words.tsv line %1: ").arg(i + 1);
        // Exactly one tab is allowed: a line with a second tab gives three fields and is refused.
        if (fields.size() != 2 || fields[1].isEmpty()) {
            *error = where + QStringLiteral("expected a word, a tab and an emoji");
            return {};
        }
        if (const QString problem = wordProblem(fields[0]); !problem.isEmpty()) {
            *error = where + problem;
            return {};
        }
        // The word names its picture file, so a second row with the same word would overwrite the
        // first one's picture.
        if (seen.contains(fields[0])) {
            *error = where + QStringLiteral("\"%1\" is in the table twice").arg(fields[0]);
            return {};
        }
        seen.insert(fields[0]);
        rows.append({fields[0], fields[1]});
    }
    return rows;
}

// The children's pictures of a class, children/1.bmp onwards: animals, fruit and vehicles that no
// word of the table shows, so that a child's own picture is never a picture to find in a round.
const char* const kChildEmoji[] = {
    "🐰",    "🐹",    "🐨",    "🐔",       "🐣",       "🦢", "🦚", "🦭", "🐞",    "🦫", "🦦", "🦥",
    "🐠",    "🦖", "🦙", "🦝",    "🐿️", "🦎", "🐉",    "🐡",    "🍑",    "🥝", "🥥", "🥭",
    "🫐", "🍈",    "🥑", "🌰",       "🥜",    "🥦", "🫑", "🧁", "🚕",    "🚓",    "🚑",    "🚒",
    "🚎",    "🚙",    "🛵", "🏍️", "🚤",       "⛵",    "🚋",    "🚚",    "🛻", "🚐",    "🛴", "🛸",
};

// Puts the path in front of the writer's reason, so error must point to a string, although
// writeBmp555 itself accepts null.
bool writePicture(const QImage& image, const QString& path, QString* error) {
    if (tools::writeBmp555(image, path, error)) return true;
    *error = path + QStringLiteral(": ") + *error;
    return false;
}

} // namespace

// QSaveFile writes to a temporary file, and commit() moves it into place. If an earlier step in
// the chain fails, commit() is not reached and a file already at path stays as it was.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

bool writePack(const QString& folder, QTextStream& out, QString* error) {
    const QList<TableRow> rows = readTable(error);
    if (rows.isEmpty()) return false;
    const QDir dir(folder);
    // mkpath also creates missing parents, so folder itself need not exist, and it succeeds for
    // folders already there, so the pack can be written over an older one.
    if (!dir.mkpath(QStringLiteral("subjects")) || !dir.mkpath(QStringLiteral("Sounds")) ||
        !dir.mkpath(QStringLiteral("children"))) {
        *error =
            QStringLiteral("cannot create the folders subjects/, Sounds/ and children/ in %1").arg(folder);
        return false;
    }

    // Collected in table order, which becomes the order of the word list and so gives each word
    // its number.
    QStringList words;
    for (const TableRow& row : rows) {
        const QImage picture = emojiPicture(row.emoji, error);
        if (picture.isNull()) {
            *error = row.word + QStringLiteral(": ") + *error;
            return false;
        }
        if (!writePicture(picture, dir.filePath(QStringLiteral("subjects/%1.bmp").arg(row.word)), error))
            return false;
        words << row.word;
    }
    static_assert(std::size(kChildEmoji) == kChildPictures, "a picture for each number a child may have");
    for (int n = 1; n <= kChildPictures; ++n) {
        // Numbers start at 1 and the array at 0: child picture 1 is kChildEmoji[0].
        const QString emoji = QString::fromUtf8(kChildEmoji[n - 1]);
        for (const TableRow& row : rows)
            if (row.emoji == emoji) {
                *error =
                    QStringLiteral("child picture %1 is the picture of the word %2").arg(n).arg(row.word);
                return false;
            }
        const QImage picture = emojiPicture(emoji, error);
        if (picture.isNull()) {
            *error = QStringLiteral("child picture %1: ").arg(n) + *error;
            return false;
        }
        if (!writePicture(picture, dir.filePath(QString::fromStdString(childPictureFile(n))), error))
            return false;
    }

    // Written after all the pictures, so a run that stops on a picture has not yet put a new list
    // in place that names it. An empty result from encodeWordList counts as failure.
    const QByteArray list = encodeWordList(words, error);
    if (list.isEmpty() || !writeFile(dir.filePath(QStringLiteral("Word116.str")), list, error)) return false;
    if (!writePicture(coverPicture(), dir.filePath(QStringLiteral("pz200.bmp")), error)) return false;

    QFile notice(QStringLiteral(":/content/LICENSE-emoji.txt"));
    if (!notice.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the emoji licence notice is missing from the program");
        return false;
    }
    // The chain stops at the first file that fails, with its reason in *error. Note the names:
    // Drum1.wav is the drum hit, but Drum2.wav holds the fanfare.
    if (!writeFile(dir.filePath(QStringLiteral("LICENSE-emoji.txt")), notice.readAll(), error) ||
        !writeFile(dir.filePath(QStringLiteral("Sounds/Drum1.wav")), drumHitWav(), error) ||
        !writeFile(dir.filePath(QStringLiteral("Sounds/Boing.wav")), boingWav(), error) ||
        !writeFile(dir.filePath(QStringLiteral("Sounds/Drum2.wav")), fanfareWav(), error))
        return false;

    // The path is filled in last: a folder name containing something like %2 would otherwise be
    // taken for a place by a later arg().
    out << QStringLiteral("Wrote %1 words with their pictures, %2 children's pictures, the cover and three "
                          "sounds to %3\n")
               .arg(words.size())
               .arg(kChildPictures)
               .arg(QDir::toNativeSeparators(dir.absolutePath()));
    return true;
}

} // namespace vext::content
