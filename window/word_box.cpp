#include "word_box.h"

#include "word_fit.h"

#include <QFontMetrics>

namespace vext {

void fitWordBox(QLineEdit& box, Ctl c, QFont font, const form::Fit& fit) {
    const QString text = box.text();
    font.setPixelSize(form::wordBoxTextPx(c, box.width(), fit, [&font, &text](int px) {
        QFont at = font;
        at.setPixelSize(px);
        return QFontMetrics(at).horizontalAdvance(text);
    }));
    box.setFont(font);
    box.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // as the Windows word box sets its line
    box.setCursorPosition(0);
}

} // namespace vext
