#pragma once
// Checks shared by the content tests: the game's bitmap format, read byte by byte.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vext::testing {

inline quint32 le32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
inline quint16 le16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// A 200x200 BMP with 16 bits per pixel 5-5-5, the 40-byte info header, no compression, rows
// stored bottom-up (a positive height).
inline void expectGameBitmap(const QByteArray& file, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_GE(file.size(), 54);
    EXPECT_TRUE(file.startsWith("BM"));
    EXPECT_EQ(le32(file, 2), static_cast<quint32>(file.size()));
    EXPECT_EQ(le32(file, 10), 54u);  // the pixels follow the headers
    EXPECT_EQ(le32(file, 14), 40u);  // the classic info header
    EXPECT_EQ(le32(file, 18), 200u); // width
    EXPECT_EQ(le32(file, 22), 200u); // height, positive: bottom-up
    EXPECT_EQ(le16(file, 26), 1);    // planes
    EXPECT_EQ(le16(file, 28), 16);   // bits per pixel
    EXPECT_EQ(le32(file, 30), 0u);   // no compression, no bit masks: 5-5-5
    EXPECT_EQ(file.size(), 54 + 200 * 200 * 2);
}

inline QByteArray toWindows1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    EXPECT_FALSE(encoder.hasError()) << text.toStdString();
    return bytes;
}

} // namespace vext::testing
