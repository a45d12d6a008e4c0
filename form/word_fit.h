#pragma once
// The size a word box sets its text in: on one line, the largest character height no larger than
// the box's own at which the whole text fits the box's width less the form's padding on each side.
#include "form.h"

#include <functional>

namespace vext::form {

// How wide the front-end's font sets the box's text at a character height of px window pixels.
using TextWidth = std::function<int(int px)>;

// The character height for the text of the word box c, boxWidth window pixels wide: the box's own
// (Fit::textPx) when the text fits at it, else the largest that fits, never below 1.
int wordBoxTextPx(Ctl c, int boxWidth, const Fit& fit, const TextWidth& width);

} // namespace vext::form
