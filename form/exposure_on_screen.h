#pragma once
// The exposure as the child sees it: from the frame that shows the words to the frame that shows
// the board. Both front-ends time the two frames on their own monotonic clock and ask here how to
// set the exposure timer so that the screen changes at the chosen instant.
//
// The words reach the screen a little after the round starts, and the board, a larger update, a
// little after its timer was due (a timer wakes a little late, too). Once the words are up, the
// timer is set to the exposure less what the board usually costs: the median of the last few
// rounds, so that one slow round (a busy machine) does not make the next one short. Each round's
// cost is kept within one frame.
#include <array>
#include <cstddef>

namespace vext {

class ExposureOnScreen {
  public:
    static constexpr double kFrameMs = 17;

    // From when the exposure timer was due to the board on the screen, in the round just played.
    void noteBoardLatency(double ms);
    // The median of the last rounds noted (0 before the first).
    double boardLatencyMs() const;

    struct Timer {
        double runMs; // how long the exposure timer still runs, from the words' frame
        int leadMs;   // how much sooner than the game's own end of the exposure that fires
    };
    // The words are on the screen `wordsLateMs` after the round start (when the game started its
    // exposure of `exposureMs`).
    Timer onWordsShown(int exposureMs, double wordsLateMs) const;

  private:
    std::array<double, 5> latencies_{};
    std::size_t noted_ = 0; // rounds noted; the last ones are kept ring-wise
};

} // namespace vext
