#pragma once
// The size a line of the game's large type is set in: on one line, the largest character height no
// larger than its own at which the whole text fits its room. A word box's room is its width less the
// form's padding on each side; the word written over a board picture after a round has the band's.
#include "form.h"

#include <functional>
#include <string_view>

namespace vext::form {

// How wide the front-end's font sets the text at a character height of px window pixels.
using TextWidth = std::function<int(int px)>;

// The character height for the text of the word box c, boxWidth window pixels wide: the box's own
// (Fit::textPx) when the text fits at it, else the largest that fits, never below 1.
int wordBoxTextPx(Ctl c, int boxWidth, const Fit& fit, const TextWidth& width);

// The band of kWordCaption over a board slot whose place on the window is slot (window pixels).
Rect wordCaptionBand(const Rect& slot, const Fit& fit);
// The room for the word on that band: its width less the caption's padding, scaled, on each side.
constexpr int wordCaptionRoom(int bandWidth, const Fit& fit) {
    return bandWidth - 2 * fit.px(kWordCaption.padding);
}
// The character height for the word written over a board picture on a band bandWidth window pixels
// wide: the caption's own type scaled with the window when the word fits, else the largest that fits.
int wordCaptionTextPx(int bandWidth, const Fit& fit, const TextWidth& width);

// How wide a font of the form sets a text, in design pixels (each edition measures with its own).
using FontTextWidth = std::function<int(std::string_view utf8, const Font& font)>;
// The words window's check of a word against the one-word box (WordBox1) at the design size: whether
// it is wider, in the box's own type, than the room the box keeps for text (the game then sets it
// smaller). What the core's WordBook takes as WiderThanWordBox.
std::function<bool(std::string_view utf8)> widerThanWordBox(FontTextWidth width);

} // namespace vext::form
