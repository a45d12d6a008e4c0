#include "bmp555.h"

#include "game_picture.h"

#include <QSaveFile>

namespace vext::tools {

// The game's own writer (game/formats/game_picture.h), fed the image's pixels.
QByteArray encodeBmp555(const QImage& source) {
    // Through RGB32 first, as the game's pictures have always been made: no transparency left.
    const QImage image =
        source.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_RGBA8888);
    Pixels pixels;
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.rgba.reserve(static_cast<std::size_t>(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = image.constScanLine(y);
        pixels.rgba.insert(pixels.rgba.end(), line, line + static_cast<std::size_t>(image.width()) * 4);
    }
    const std::string bytes = vext::encodeBmp555(pixels);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool writeBmp555(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeBmp555(image)) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vext::tools
