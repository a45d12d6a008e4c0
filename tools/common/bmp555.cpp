#include "bmp555.h"

#include <QSaveFile>
#include <QtEndian>

namespace vext::tools {

namespace {
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
} // namespace

QByteArray encodeBmp555(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const int rowBytes = (w * 2 + 3) & ~3; // rows padded to four bytes
    const quint32 pixelBytes = static_cast<quint32>(rowBytes * h);

    QByteArray out;
    out.reserve(static_cast<int>(54 + pixelBytes));
    out.append("BM", 2);
    put32(out, 54 + pixelBytes); // file size
    put32(out, 0);               // reserved
    put32(out, 54);              // offset of the pixels
    put32(out, 40);              // BITMAPINFOHEADER
    put32(out, static_cast<quint32>(w));
    put32(out, static_cast<quint32>(h)); // positive: bottom-up
    put16(out, 1);                       // planes
    put16(out, 16);                      // bits per pixel
    put32(out, 0);                       // BI_RGB: 5-5-5
    put32(out, pixelBytes);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const auto v =
                static_cast<quint16>(((qRed(p) >> 3) << 10) | ((qGreen(p) >> 3) << 5) | (qBlue(p) >> 3));
            put16(out, v);
        }
        for (int pad = w * 2; pad < rowBytes; ++pad) out.append('\0');
    }
    return out;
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
