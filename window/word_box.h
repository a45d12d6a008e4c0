#pragma once
// A word box: the line edit holding the round's words, set in the largest type, up to the box's
// own, at which the whole line fits inside it; the line centred in the box's height.
#include "form.h"

#include <QFont>
#include <QLineEdit>

namespace vext {

// Sets the box c's font to font (its own size) or, where the box's whole text does not fit within
// the form's padding of each side at that, to the largest size that does (form/word_fit.h); shows
// the text from its start.
void fitWordBox(QLineEdit& box, Ctl c, QFont font, const form::Fit& fit);

} // namespace vext
