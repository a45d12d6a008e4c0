#pragma once
// The exposure buttons as one group, the way each front-end shows them: at most one is pressed, and
// pressing one, by a click or by the game, releases the others.
#include "controls.h"

#include <array>
#include <cstddef>

namespace vext::form {

class ExposureButtons {
  public:
    bool pressed(Ctl button) const { return pressed_[at(button)]; }

    // Applies a press or a release; calls changed(button, pressed) for each button whose look
    // changed, the released ones first.
    template <class Changed> void setPressed(Ctl button, bool pressed, Changed&& changed) {
        if (!isSpeedButton(button)) return;
        if (pressed)
            for (int n = 1; n <= kSpeedButtons; ++n)
                if (speedButton(n) != button && pressed_[at(speedButton(n))]) {
                    pressed_[at(speedButton(n))] = false;
                    changed(speedButton(n), false);
                }
        if (pressed_[at(button)] == pressed) return;
        pressed_[at(button)] = pressed;
        changed(button, pressed);
    }
    // A click presses the button clicked (a pressed one stays pressed); the game then shows the
    // exposure in force, which may be another.
    template <class Changed> void clicked(Ctl button, Changed&& changed) {
        setPressed(button, true, changed);
    }

  private:
    static std::size_t at(Ctl button) {
        return static_cast<std::size_t>(indexOf(button) - indexOf(Ctl::ExposureButton1));
    }
    std::array<bool, kSpeedButtons> pressed_{};
};

} // namespace vext::form
