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

// Sets the box's font to the largest type, up to px pixels high, at which text fits on one line,
// and centres the line in the box's height. Returns that font: the caller owns it (and deletes the
// one it held before).
HFONT fitWordBox(HWND box, const std::wstring& text, const std::wstring& face, form::Font look, int px);

} // namespace vext::win32
