// Run at build time: writes pictures, decoded by Qt's own image reader, as C++ source holding each as
// a 32-bit top-down BMP, so that a program can show them without an image reader or a plugin (asking
// for a reader lists the metadata of every image plugin installed, and JPEG loads a plugin and
// libjpeg): the pixel rows are already the layout of a QImage::Format_RGB32.
//
//   embed_picture OUTPUT.cpp NAME=PICTURE...
//
// OUTPUT.cpp defines `extern const unsigned char NAME[]` for each.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

// The picture as a 32-bit top-down BMP; empty where it cannot be read.
QByteArray bmpOf(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "embed_picture: %s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
        return {};
    }
    QByteArray bmp(54, '\0');
    auto put32 = [&bmp](int at, qint64 v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const qint64 pixelBytes = qint64(image.width()) * image.height() * 4;
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + pixelBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, image.width());
    put32(22, -image.height()); // top-down: the rows in the order a QImage keeps them
    bmp[26] = 1;
    bmp[28] = 32;
    for (int y = 0; y < image.height(); ++y)
        bmp.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    return bmp;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed_picture OUTPUT.cpp NAME=PICTURE...\n");
        return 2;
    }
    QByteArray source = "// Made by embed_picture: pictures as 32-bit top-down BMPs.\n";
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg = argv[i];
        const qsizetype equals = arg.indexOf('=');
        if (equals <= 0) {
            std::fprintf(stderr, "embed_picture: %s is not NAME=PICTURE\n", argv[i]);
            return 2;
        }
        const QByteArray bmp = bmpOf(QFile::decodeName(arg.mid(equals + 1)));
        if (bmp.isEmpty()) return 1;
        source += "\n// " + QFileInfo(QFile::decodeName(arg.mid(equals + 1))).fileName().toUtf8() +
                  "\nextern const unsigned char " + arg.left(equals) + "[] = {";
        for (qsizetype b = 0; b < bmp.size(); ++b) {
            if (b % 24 == 0) source += "\n";
            source += QByteArray::number(static_cast<unsigned char>(bmp[b])) + ",";
        }
        source += "\n};\n";
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size()) {
        std::fprintf(stderr, "embed_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
