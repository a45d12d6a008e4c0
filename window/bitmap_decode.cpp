#include "pictures.h"

#include <QFile>
#include <QImageReader>

namespace vext {

QImage loadBitmap(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return {};
    }
    QImageReader reader(&file, "bmp");
    QImage image = reader.read();
    if (image.isNull() && error) *error = QStringLiteral("not a valid bitmap (%1)").arg(reader.errorString());
    return image;
}

} // namespace vext
