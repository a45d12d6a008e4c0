#include "bitmap_decode.h"

#include "bitmap_check.h"

#include <QFile>

namespace vext {

PictureRef decodeBmp(const std::string& bytes, std::string* error) {
    QImage image =
        QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
    if (image.isNull()) {
        if (error) *error = "картинка повреждена";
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
    return static_cast<const QtPicture&>(*picture).image;
}

} // namespace vext
