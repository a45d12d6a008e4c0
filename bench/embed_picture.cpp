// Writes a picture, decoded by Qt's own image reader, as C++ source holding it as a 32-bit top-down
// BMP, so that a program can show it without an image reader or a plugin: its pixel rows are
// already the layout of a QImage::Format_RGB32.
//
//   embed_picture PICTURE OUTPUT.cpp NAME
//
// OUTPUT.cpp defines `extern const unsigned char NAME[]` and `extern const unsigned NAME_size`.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: embed_picture PICTURE OUTPUT.cpp NAME\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QImageReader reader(input, QFileInfo(input).suffix().toLatin1());
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "embed_picture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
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

    QByteArray source = "// Made by embed_picture from " + QFileInfo(input).fileName().toUtf8() +
                        ": a 32-bit top-down BMP.\nextern const unsigned char " + argv[3] + "[] = {";
    for (qsizetype i = 0; i < bmp.size(); ++i) {
        if (i % 24 == 0) source += "\n";
        source += QByteArray::number(static_cast<unsigned char>(bmp[i])) + ",";
    }
    source += "\n};\nextern const unsigned " + QByteArray(argv[3]) +
              "_size = " + QByteArray::number(bmp.size()) + ";\n";
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size()) {
        std::fprintf(stderr, "embed_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
