#include "wordlist.h"

#include <QStringDecoder>

namespace vext {

namespace {

constexpr char kCtrlZ = 26;
constexpr int kWordLength = 20;

// A word list saved as UTF-8 (with or without its byte order mark) is read as such; anything
// else is the Russian code page. Cyrillic in Windows-1251 is practically never valid UTF-8.
bool isUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return true;
    bool wide = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) wide = true;
    if (!wide) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes).operator QString();
    return !utf8.hasError();
}

} // namespace

WordArray parseWordList(const QByteArray& file) {
    QByteArrayView bytes(file);
    if (const auto end = bytes.indexOf(kCtrlZ); end >= 0) bytes = bytes.first(end);
    const bool utf8 = isUtf8(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);

    WordArray words{};
    QByteArray line;
    int number = 1;
    auto finishLine = [&] {
        if (number < static_cast<int>(words.size())) {
            QString word = utf8 ? QString::fromUtf8(line) : QStringDecoder("windows-1251").decode(line);
            words[static_cast<std::size_t>(number)] = word.left(kWordLength);
        }
        ++number;
        line.clear();
    };
    for (char c : bytes) {
        if (c == '\n')
            finishLine();
        else if (c != '\r') // a CR ends no line; it is dropped
            line.append(c);
    }
    if (!line.isEmpty()) finishLine(); // the last line needs no line break
    return words;
}

} // namespace vext
