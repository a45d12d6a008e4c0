#pragma once
// An error box is modal, and the one open tells the player enough: while it is open (its own loop
// runs timers and clicks that may fail again), a second is never opened on top of it.
#include <functional>

namespace vext::form {

class OneErrorBox {
  public:
    // Runs showModal, which returns once the box is closed; false, without running it, while an
    // earlier box is still open.
    bool show(const std::function<void()>& showModal) {
        if (open_) return false;
        open_ = true;
        struct Close {
            bool& open;
            ~Close() { open = false; }
        } close{open_};
        showModal();
        return true;
    }
    bool open() const { return open_; }

  private:
    bool open_ = false;
};

} // namespace vext::form
