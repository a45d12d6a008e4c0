#pragma once
// Putting a parent's or teacher's own word with its picture into a game folder.
#include <QString>
#include <QTextStream>

namespace vext::content {

// Makes subjects/<word>.bmp in folder from the picture file (PNG, JPEG, BMP or GIF) and
// puts the word into folder/Word116.str: as word number `number` (1..135) in place of the word there,
// or, with number 0, after the last word. A word already in the list keeps its number and only gets
// the new picture. False with the reason in *error, and nothing changed, when the word or the
// picture cannot be used. The game's own words-and-pictures model does the work; messages are
// Russian. A picture replaced is kept in subjects/прежние/.
bool addWord(const QString& folder, const QString& picturePath, const QString& word, int number,
             QTextStream& out, QString* error);

} // namespace vext::content
