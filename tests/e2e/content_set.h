#pragma once
// A small content set that makes the screen easy to read back: every subject picture is one flat
// colour that names its word's number, and the cover picture is a colour no subject picture has.
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace e2e {

// The 115 words of the word list, word number i at index i - 1. Words 1..39 are the ones a
// one-word round shows.
const QStringList& words();

// The flat colour of word number n's picture, and back; nullopt for a colour no word has.
QColor subjectColour(int n);
std::optional<int> wordOfColour(QRgb colour);

// The cover drawn over wrong and left-over pictures.
inline const QColor kCoverColour{255, 0, 255};

// Writes the word list, the subject pictures and the cover into dir (no sounds: the game is silent
// without them). False when a file cannot be written.
bool writeContent(const QString& dir);

} // namespace e2e
