#pragma once
// The exposure's two frames as each front-end sees them, timed on its own clock: the round starts
// and the words are set; their first frame reaches the screen and the timer is armed again from
// there (ExposureOnScreen says for how long); the timer fires, the game shows the board, and the
// board's first frame reaching the screen is noted as what the board costs.
//
// A front-end supplies only its monotonic clock, its one-shot timer, and the moments a frame is
// on the screen; every other step is here, the same for both.
#include "controls.h"
#include "exposure_on_screen.h"

#include <functional>

namespace vext::form {

class ExposureFrames {
  public:
    struct Port {
        std::function<double()> nowMs;          // monotonic
        std::function<void(int ms)> startTimer; // one shot; replaces one pending
        std::function<void()> stopTimer;
    };
    explicit ExposureFrames(Port port) : port_(std::move(port)) {}

    // View::startExposureTimer. Outside the timer's own handler a round starts: the timer runs the
    // whole exposure at once (should no frame ever come) and the words' first frame is awaited.
    // Inside it, the game sets the timer again for what is left.
    void start(int ms);
    // View::stopExposureTimer.
    void stop();
    // View::exposureLeadMs: how much before the game's own end of the exposure the timer fires.
    int leadMs() const { return leadMs_; }

    // The front-end's timer fired: the game's handler runs inside.
    void fired(const std::function<void()>& gameHandler);
    // Every View::setVisible passes here: a board picture shown by the timer's handler is the
    // board's frame, awaited next.
    void visibilityChanged(Ctl c, bool visible);

    enum class Frame { None, Words, Board };
    // A control was painted (a word box or another one). Says which awaited frame this paint
    // belongs to, if any; the front-end calls onScreen with it once that frame is on the screen.
    Frame painted(bool wordBox);
    void onScreen(Frame frame);

    const ExposureOnScreen& onScreen() const { return onScreen_; }

  private:
    void arm(int ms);

    Port port_;
    ExposureOnScreen onScreen_;
    double roundStartMs_ = 0;
    int exposureMs_ = 0;
    double dueMs_ = 0; // when the timer was last set to fire
    int leadMs_ = 0;
    bool armed_ = false;        // the timer is set and has not fired nor been stopped
    bool inHandler_ = false;    // the game's handler of the timer runs
    bool wordsAwaited_ = false; // the words' first frame is still to come
    bool boardAwaited_ = false; // the board's first frame is still to come
};

} // namespace vext::form
