#include "exposure_on_screen.h"

#include <algorithm>
#include <cmath>

namespace vext {

void ExposureOnScreen::noteBoardLatency(double ms) {
    latencies_[noted_++ % latencies_.size()] = std::clamp(ms, 0.0, kFrameMs);
}

double ExposureOnScreen::boardLatencyMs() const {
    const std::size_t n = std::min(noted_, latencies_.size());
    if (n == 0) return 0;
    std::array<double, 5> v = latencies_;
    std::sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

ExposureOnScreen::Timer ExposureOnScreen::onWordsShown(int exposureMs, double wordsLateMs) const {
    // The words came wordsLateMs late, so the board is due that much after the game's own end of
    // the exposure, less what the board takes to come after its timer.
    const double latency = boardLatencyMs();
    const double lead = latency - std::max(0.0, wordsLateMs);
    return {std::max(0.0, exposureMs - latency), std::max(0, static_cast<int>(std::lround(lead)))};
}

} // namespace vext
