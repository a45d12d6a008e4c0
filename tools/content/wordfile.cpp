/*
 * Judges single words and turns a whole word list into Windows-1251 bytes and back. wordProblem
 * looks at one word alone, while encodeWordList and decodeWordList work on the list, where a
 * word's place is its number. Decoding leaves the splitting to parseWordList and only picks the
 * numbered entries out of its result.
 */
#include "wordfile.h"

#include "wordlist.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace vext::content {

QString wordProblem(const QString& word) {
    // Must stay the first test: front() and back() below need at least one character.
    if (word.isEmpty()) return QStringLiteral("the word is empty");
    if (word.size() > kMaxWordLength)
        return QStringLiteral("the word has %1 characters; the game keeps only the first %2")
            .arg(word.size())
            .arg(kMaxWordLength);
    if (word == QLatin1String(".") || word == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be a file name").arg(word);
    if (word.front().isSpace() || word.back().isSpace())
        return QStringLiteral("the word starts or ends with a blank");
    if (word.endsWith(QLatin1Char('.')))
        return QStringLiteral("the word ends with a dot, which Windows drops");
    // Matches with an extension too: "con" and "con.bmp" are refused, "console" passes.
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(word).hasMatch())
        return QStringLiteral("\"%1\" is a device name on Windows").arg(word);
    for (const QChar c : word) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("the word holds a control character");
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            return QStringLiteral("the word holds '%1', which a file name cannot hold").arg(c);
    }
    // The bytes are thrown away; the conversion to QByteArray is what makes the lazy encoder run
    // and set its error flag.
    QStringEncoder encoder("windows-1251");
    (void)encoder.encode(word).operator QByteArray();
    if (encoder.hasError())
        return QStringLiteral("the word has letters that the Windows-1251 code page cannot hold");
    return {};
}

QByteArray encodeWordList(const QStringList& words, QString* error) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& word : words) {
        bytes += encoder.encode(word).operator QByteArray();
        if (encoder.hasError()) {
            if (error) *error = QStringLiteral("\"%1\" cannot be written in Windows-1251").arg(word);
            return {};
        }
        // An empty word still writes its line, so the words after it keep their numbers.
        bytes += "\r\n";
    }
    return bytes;
}

QStringList decodeWordList(const QByteArray& bytes) {
    const WordArray entries = parseWordList(std::string_view(bytes.constData(), bytes.size())).words;
    // Entry 0 is skipped, as words count from 1. Entries "", "a", "", "b", "" give last = 3 and
    // the list "a", "", "b": inner gaps stay, trailing ones go.
    int last = 0;
    for (int i = 1; i < static_cast<int>(entries.size()); ++i)
        if (!entries[static_cast<size_t>(i)].empty()) last = i;
    QStringList words;
    for (int i = 1; i <= last; ++i) words << QString::fromStdString(entries[static_cast<size_t>(i)]);
    return words;
}

} // namespace vext::content
