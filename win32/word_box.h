#pragma once
// A word box: a real EDIT window holding the round's words on one line (Enter adds none, Tab moves
// on as in a dialog), set in the largest type, up to the box's own, at which the whole line fits; the
// line centred in the box's height.
#include "form.h"

#include <windows.h>

#include <functional>
#include <string>

namespace vext::win32 {

// Made hidden with child id `id`, below the windows made before it; painted(box) runs after each
// paint of the box while it is visible.
HWND createWordBox(HWND parent, HINSTANCE instance, int id, std::function<void(HWND)> painted);

// Sets the box c's font to its own type or, where text does not fit on one line within the form's
// padding of each side at that, to the largest that does (form/word_fit.h), and centres the line
// in the box's height. Returns that font: the caller owns it (and deletes the one it held before).
HFONT fitWordBox(HWND box, Ctl c, const std::wstring& text, const std::wstring& face, const form::Fit& fit);

} // namespace vext::win32
