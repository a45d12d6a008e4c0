/*
 * Builds the test content so that a colour seen on the screen can be traced back to a word. The
 * order of words() is what everything rests on: subjectColour() turns a word's number into a
 * colour, wordOfColour() turns it back, and writeContent() walks the same list for both the list
 * file and the pictures.
 */
#include "content_set.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace e2e {

const QStringList& words() {
    // Built on the first call and kept, so the returned reference stays valid. Twice the word
    // number must fit a colour channel, so the list can hold at most 127 words.
    static const QStringList list =
        QStringLiteral(
            // 1..39
            "кот дом сок лес мяч сыр лук жук рак кит нос рот зуб мак сом шар флаг слон стол стул "
            "волк гусь лиса рыба луна роза утка коза сова ёжик заяц лошадь собака корова машина ракета "
            "самолёт яблоко морковь "
            // 40..115
            "груша слива вишня банан лимон арбуз дыня тыква капуста огурец помидор перец гриб ягода "
            "цветок дерево берёза ёлка солнце облако дождь снег радуга звезда река море озеро гора "
            "остров мост поезд автобус трамвай лодка корабль велосипед часы книга ручка карандаш "
            "тетрадь портфель кукла мишка пирамидка барабан гитара труба скрипка окно дверь крыша "
            "забор ключ замок лампа чашка ложка вилка тарелка кастрюля чайник утюг телефон зонт шапка "
            "шарф варежка сапог платье рубашка пальто курица петух медведь белка")
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return list;
}

// Red is twice the word number; green and blue are fixed.
QColor subjectColour(int n) {
    return {2 * n, 96, 160};
}

std::optional<int> wordOfColour(QRgb colour) {
    // The cover colour fails here already, its green being 0.
    if (qGreen(colour) != 96 || qBlue(colour) != 160 || qRed(colour) % 2 != 0) return std::nullopt;
    const int n = qRed(colour) / 2;
    // Red 80 gives word 40, «груша», while red 0 and red 232 fall outside 1..115.
    if (n < 1 || n > words().size()) return std::nullopt;
    return n;
}

bool writeContent(const QString& dir) {
    QDir root(dir);
    if (!root.mkpath(QStringLiteral("subjects"))) return false;

    QByteArray list;
    for (const QString& w : words()) list += w.toUtf8() + "\r\n";
    QFile file(root.filePath(QStringLiteral("Word116.str")));
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) return false;
    file.close();

    QImage picture(200, 200, QImage::Format_RGB888);
    for (int n = 1; n <= words().size(); ++n) {
        picture.fill(subjectColour(n));
        // BMP stores the pixels without loss, so the exact colour match in wordOfColour() can
        // work.
        if (!picture.save(root.filePath(QStringLiteral("subjects/%1.bmp").arg(words()[n - 1])), "BMP"))
            return false;
    }
    picture.fill(kCoverColour);
    return picture.save(root.filePath(QStringLiteral("pz200.bmp")), "BMP");
}

} // namespace e2e
