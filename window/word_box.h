#pragma once
// A word box: the line edit holding the round's words, set in the largest type, up to the box's
// own, at which the whole line fits inside it.
#include <QFont>
#include <QLineEdit>

namespace vext {

// Sets the box's font to font shrunk until the box's whole text fits within padding pixels of
// each side, and shows the text from its start.
void fitWordBox(QLineEdit& box, QFont font, int padding);

} // namespace vext
