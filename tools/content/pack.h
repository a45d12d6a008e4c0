#pragma once
// The whole content pack, made from the word table words.tsv (built into the program).
#include <QString>
#include <QTextStream>

namespace vext::content {

// Writes the pack into folder: Word116.str, subjects/<word>.bmp for every word, children/1.bmp ..
// children/48.bmp for the children of a class, pz200.bmp,
// Sounds/Drum1.wav, Sounds/Boing.wav, Sounds/Drum2.wav and the emoji licence notice. The same table
// always gives the same bytes. False with the reason in *error on the first failure.
bool writePack(const QString& folder, QTextStream& out, QString* error);

// Writes bytes to path, replacing the file only once all of it is written.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace vext::content
