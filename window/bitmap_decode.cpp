/*
 * Turns BMP bytes into a Qt image, either for the game as an opaque picture handle or straight
 * from a file. The file path runs the whole-file check first and decodes only bytes that passed
 * it, so one reason string serves both steps.
 */
#include "bitmap_decode.h"

#include "bitmap_check.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace vext {

PictureRef decodeBmp(const std::string& bytes, std::string* error) {
    // Wraps the caller's bytes without copying, so they must stay alive until read() has finished.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false); // probing would load every image plugin installed
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = bitmap_reason::kDamaged;
        return nullptr;
    }
    return std::make_shared<QtPicture>(std::move(image));
}

QImage loadBitmapFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    const std::string b(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::string reason = checkBitmap(b);
    const PictureRef picture = reason.empty() ? decodeBmp(b, &reason) : nullptr;
    if (!picture) {
        if (error) *error = QString::fromStdString(reason);
        return {};
    }
    // The cast holds because decodeBmp() makes nothing but QtPicture; the returned QImage shares
    // the pixels and outlives the handle.
    return static_cast<const QtPicture&>(*picture).image;
}

} // namespace vext
