#pragma once
// The Qt front-end's pictures: BMP bytes decoded into an image the game holds as an opaque handle.
#include "view.h"

#include <QImage>
#include <QString>

#include <string>

namespace vext {

class QtPicture final : public Picture {
  public:
    explicit QtPicture(QImage decoded) : image(std::move(decoded)) {}
    QImage image;
};

// Null with the reason (Russian) when Qt cannot decode the bytes.
PictureRef decodeBmp(const std::string& bytes, std::string* error);
// A BMP file as this edition of the game loads it: checked whole, then decoded; a null image with
// the reason when it is missing, unreadable, not a bitmap or not whole.
QImage loadBitmapFile(const QString& path, QString* error);

} // namespace vext
