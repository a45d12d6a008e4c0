/*
 * Measures the text at ever smaller pixel sizes until it fits.
 */
#include "word_box.h"

#include <QFontMetrics>

#include <algorithm>

namespace vext {

void fitWordBox(QLineEdit& box, QFont font, int padding) {
    const QString text = box.text();
    const int room = box.width() - 2 * padding;
    // Integer division drops at least one pixel a pass (19 gives 18), so the loop ends by 4.
    while (font.pixelSize() > 4 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(std::max(4, font.pixelSize() * 95 / 100));
    box.setFont(font);
    box.setCursorPosition(0);
}

} // namespace vext
