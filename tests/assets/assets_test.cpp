// The window's built-in pictures as the program carries them: compiled-in resources under
// :/assets, each at its size and in its file format, the JPEG ones readable on this machine.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Format { ProgressiveJpeg, BaselineJpeg, Bitmap555 };

struct Picture {
    QString name;
    int width;
    int height;
    Format format;
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name.toStdString();
}

std::vector<Picture> allPictures() {
    std::vector<Picture> pictures = {
        {"ImgGam1.jpg", 198, 190, Format::ProgressiveJpeg},
        {"imgGam2.jpg", 195, 190, Format::ProgressiveJpeg},
        {"ImgVperiod.jpg", 150, 188, Format::BaselineJpeg},
        {"ImgContin.jpg", 150, 191, Format::ProgressiveJpeg},
        {"imgWinWin.jpg", 668, 452, Format::BaselineJpeg},
        {"imgS28.bmp", 73, 41, Format::Bitmap555},
    };
    for (int k = 1; k <= 12; ++k)
        pictures.push_back({QStringLiteral("Img%1.bmp").arg(k), 200, 200, Format::Bitmap555});
    for (int k = 1; k <= 27; ++k)
        pictures.push_back({QStringLiteral("imgS%1.bmp").arg(k), 41, 41, Format::Bitmap555});
    return pictures;
}

std::vector<Picture> picturesIn(Format a, Format b) {
    std::vector<Picture> chosen;
    for (const Picture& p : allPictures())
        if (p.format == a || p.format == b) chosen.push_back(p);
    return chosen;
}

// Test names after the pictures: "ImgGam1_jpg".
std::string nameOf(const testing::TestParamInfo<Picture>& info) {
    return QString(info.param.name).replace('.', '_').toStdString();
}

QString resource(const QString& name) {
    return QStringLiteral(":/assets/") + name;
}

QByteArray bytesOf(const QString& name) {
    QFile file(resource(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// The marker of the JPEG frame header (0xC0 baseline, 0xC2 progressive, ...), found by walking
// the marker segments from the start; 0 when there is none before the first scan.
int frameMarker(const QByteArray& jpeg) {
    const auto byte = [&jpeg](qsizetype at) {
        return static_cast<int>(static_cast<unsigned char>(jpeg[at]));
    };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return 0;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF) return 0;
        const int marker = byte(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) return marker;
        if (marker == 0xDA || marker == 0xD9) return 0; // a scan or the end came first
        at += 2 + ((byte(at + 2) << 8) | byte(at + 3));
    }
    return 0;
}

TEST(BuiltInPictures, JpegReaderIsAvailableSoTheJpegPicturesCanBeShown) {
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"))
        << "Qt's JPEG image plugin (imageformats/libqjpeg, built on libjpeg) is missing: the profile, start, "
           "next and congratulation pictures cannot be shown. Install qt6-base's image format plugins.";
}

class EveryBuiltInPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryBuiltInPicture, DecodesAtItsExactSize) {
    const Picture& picture = GetParam();
    QImageReader reader(resource(picture.name));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << picture.name.toStdString() << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryBuiltInPicture, testing::ValuesIn(allPictures()), nameOf);

class JpegPicture : public testing::TestWithParam<Picture> {};

TEST_P(JpegPicture, IsProgressiveOrBaselineAsListed) {
    const Picture& picture = GetParam();
    const int expected = picture.format == Format::ProgressiveJpeg ? 0xC2 : 0xC0;
    EXPECT_EQ(frameMarker(bytesOf(picture.name)), expected)
        << "expected the frame marker FF" << QString::number(expected, 16).toUpper().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Assets, JpegPicture,
                         testing::ValuesIn(picturesIn(Format::ProgressiveJpeg, Format::BaselineJpeg)),
                         nameOf);

class BitmapPicture : public testing::TestWithParam<Picture> {};

TEST_P(BitmapPicture, Is16Bit555WithTheClassicInfoHeader) {
    const Picture& picture = GetParam();
    const QByteArray data = bytesOf(picture.name);
    ASSERT_GE(data.size(), 54);
    EXPECT_EQ(data.left(2), "BM");
    EXPECT_EQ(u32(data, 2), static_cast<quint32>(data.size())) << "file size field";
    EXPECT_EQ(u32(data, 10), 54u) << "pixels right after the headers";
    EXPECT_EQ(u32(data, 14), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(static_cast<int>(u32(data, 18)), picture.width);
    EXPECT_EQ(static_cast<int>(u32(data, 22)), picture.height) << "bottom-up rows";
    EXPECT_EQ(u16(data, 26), 1);
    EXPECT_EQ(u16(data, 28), 16) << "bits per pixel";
    EXPECT_EQ(u32(data, 30), 0u) << "BI_RGB: 5 bits each for red, green and blue";

    const qsizetype rowBytes = (picture.width * 2 + 3) / 4 * 4;
    ASSERT_EQ(data.size(), 54 + rowBytes * picture.height);
    // In 5-5-5 the top bit of every pixel is unused; a 5-6-5 picture would set it.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_EQ(u16(data, 54 + y * rowBytes + x * 2) & 0x8000, 0) << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, BitmapPicture,
                         testing::ValuesIn(picturesIn(Format::Bitmap555, Format::Bitmap555)), nameOf);

TEST(BuiltInPictures, ResourcesHoldExactlyTheListedPictures) {
    QSet<QString> listed;
    for (const Picture& p : allPictures()) listed.insert(p.name);
    QSet<QString> present;
    for (QDirIterator it(QStringLiteral(":/assets")); it.hasNext();)
        present.insert(it.nextFileInfo().fileName());
    EXPECT_EQ(present, listed);
}

// Where a picture must show only the window's green (0, 128, 0): around a shape that stands on
// the screen's green, and in the columns its box cuts off. A 5-5-5 bitmap holds the green exactly.
// JPEG gives it back as (0, 128, 1) where a block holds only green, and within 2 beside a shape:
// Qt's writer always halves the colour resolution, so even at the highest quality the colour of
// a shape reaches a little into the green next to it.
struct GreenArea {
    QString name;
    const char* area;
    bool (*inArea)(int x, int y, QSize size);
    int tolerance;
};

void PrintTo(const GreenArea& area, std::ostream* out) {
    *out << area.name.toStdString() << ", " << area.area;
}

std::string greenAreaName(const testing::TestParamInfo<GreenArea>& info) {
    return (QString(info.param.name).replace('.', '_') + QStringLiteral("_") +
            QString::fromLatin1(info.param.area).replace(' ', '_'))
        .toStdString();
}

// The medallions' golden ring reaches 92 pixels from the centre.
bool outsideTheRing(int x, int y, QSize size) {
    return std::hypot(x - (size.width() - 1) / 2.0, y - (size.height() - 1) / 2.0) > 96;
}
bool inACorner(int x, int y, QSize size) {
    return (x < 16 || x >= size.width() - 16) && (y < 16 || y >= size.height() - 16);
}
// The start and next pictures stand at the screen's top edge; their card begins 6 rows down.
bool aboveTheCard(int, int y, QSize) {
    return y < 4;
}
// The last sticker's box is 65 pixels wide, its bitmap 73.
bool rightOfTheStickerBox(int x, int, QSize) {
    return x >= 65;
}
// The congratulation card's box is 665 pixels wide, its picture 668.
bool rightOfTheCardBox(int x, int, QSize) {
    return x >= 665;
}

class PictureOnGreen : public testing::TestWithParam<GreenArea> {};

TEST_P(PictureOnGreen, ShowsOnlyTheWindowGreenThere) {
    const GreenArea& area = GetParam();
    const QImage image(resource(area.name));
    ASSERT_FALSE(image.isNull());
    int checked = 0, wrong = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!area.inArea(x, y, image.size())) continue;
            ++checked;
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel)) <= area.tolerance && std::abs(qGreen(pixel) - 128) <= area.tolerance &&
                std::abs(qBlue(pixel)) <= area.tolerance)
                continue;
            if (wrong++ == 0)
                first = QStringLiteral("%1,%2 is (%3, %4, %5)")
                            .arg(x)
                            .arg(y)
                            .arg(qRed(pixel))
                            .arg(qGreen(pixel))
                            .arg(qBlue(pixel));
        }
    }
    ASSERT_GT(checked, 0);
    EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " pixels in " << area.area
                        << " are not the window's green; the first: " << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Assets, PictureOnGreen,
    testing::Values(GreenArea{"ImgGam1.jpg", "the corners", inACorner, 1},
                    GreenArea{"ImgGam1.jpg", "the field around the ring", outsideTheRing, 2},
                    GreenArea{"imgGam2.jpg", "the corners", inACorner, 1},
                    GreenArea{"imgGam2.jpg", "the field around the ring", outsideTheRing, 2},
                    GreenArea{"ImgVperiod.jpg", "the rows above the card", aboveTheCard, 2},
                    GreenArea{"ImgContin.jpg", "the rows above the card", aboveTheCard, 2},
                    GreenArea{"imgS28.bmp", "the columns its box cuts off", rightOfTheStickerBox, 0},
                    // JPEG ripples more at the card's quality; its golden frame is far from green.
                    GreenArea{"imgWinWin.jpg", "the columns its box cuts off", rightOfTheCardBox, 24}),
    greenAreaName);

TEST(Stickers, RepeatedStickersAreTheSamePicturesAsTheirOriginals) {
    const std::vector<std::pair<int, int>> repeats = {{21, 1}, {22, 7}, {23, 11}, {24, 18},
                                                      {25, 4}, {26, 2}, {27, 19}};
    for (const auto& [copy, original] : repeats) {
        const QByteArray copyBytes = bytesOf(QStringLiteral("imgS%1.bmp").arg(copy));
        ASSERT_FALSE(copyBytes.isEmpty()) << "imgS" << copy;
        EXPECT_EQ(copyBytes, bytesOf(QStringLiteral("imgS%1.bmp").arg(original)))
            << "imgS" << copy << " should repeat imgS" << original;
    }
}

TEST(Stickers, TheTwentyStickerFacesAreAllDifferent) {
    std::vector<QImage> faces;
    for (int k = 1; k <= 20; ++k) faces.push_back(QImage(resource(QStringLiteral("imgS%1.bmp").arg(k))));
    for (size_t a = 0; a < faces.size(); ++a) {
        ASSERT_FALSE(faces[a].isNull()) << "imgS" << a + 1;
        for (size_t b = a + 1; b < faces.size(); ++b)
            EXPECT_NE(faces[a], faces[b])
                << "imgS" << a + 1 << " and imgS" << b + 1 << " are the same picture";
    }
}

} // namespace
