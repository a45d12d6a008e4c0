#pragma once
// The word list file: one word per line, Windows-1251 (UTF-8 accepted too).
#include <QByteArray>
#include <QString>

#include <array>

namespace vext {

// Entry i is word number i (1..135); entry 0 and entries past the file's last line stay empty.
using WordArray = std::array<QString, 136>;

WordArray parseWordList(const QByteArray& bytes);

} // namespace vext
