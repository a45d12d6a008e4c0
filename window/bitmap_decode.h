#pragma once
// Loading the game's bitmaps (the cover and the subject pictures) from files.
#include <QImage>
#include <QString>

namespace vext {

// The picture in the BMP file at path; a null image with the reason in *error when the file is
// missing, unreadable or not a valid bitmap.
QImage loadBitmap(const QString& path, QString* error);

} // namespace vext
