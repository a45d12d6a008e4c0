#pragma once
// The word list file as the game reads it: one word per line, Windows-1251, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vext::content {

// Longest word the game keeps from a line of the word list.
inline constexpr int kMaxWordLength = 20;

// Why word cannot be a word of the list (it is also the base name of its picture file), or an
// empty string when it can.
QString wordProblem(const QString& word);

// The word list file holding words in order (word 1 first); an empty array with the reason in
// *error when a word cannot be written in Windows-1251.
QByteArray encodeWordList(const QStringList& words, QString* error);

// The words of a word list file as the game reads them, up to the last non-empty one.
QStringList decodeWordList(const QByteArray& bytes);

} // namespace vext::content
