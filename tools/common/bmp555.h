#pragma once
// Writes Qt images as the game's bitmaps (BMP, 16 bits per pixel 5-5-5), by the game's own writer
// (game/formats/game_picture.h). Qt itself only writes 24-bit BMP.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace vext::tools {

QByteArray encodeBmp555(const QImage& image);
// False with a reason in *error when the file cannot be written.
bool writeBmp555(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace vext::tools
