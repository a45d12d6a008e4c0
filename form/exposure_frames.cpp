/*
 * Turns timer and paint events into one round's timing. A start outside the handler awaits the
 * words' paint; once that frame is on screen the timer is armed afresh. A slot shown while the
 * handler runs makes the next non-word paint the board's, and its delay adjusts later rounds.
 */
#include "exposure_frames.h"

#include <algorithm>
#include <cmath>

namespace vext::form {

void ExposureFrames::start(int ms) {
    if (!inHandler_) {
        roundStartMs_ = port_.nowMs();
        exposureMs_ = ms;
        leadMs_ = 0;
        wordsAwaited_ = true;
        boardAwaited_ = false;
    }
    arm(ms);
}

// The board's cost is counted from when the timer was due: a timer woken late is part of it.
void ExposureFrames::arm(int ms) {
    ms = std::max(0, ms);
    dueMs_ = port_.nowMs() + ms;
    armed_ = true;
    port_.startTimer(ms);
}

void ExposureFrames::stop() {
    armed_ = false;
    wordsAwaited_ = false;
    port_.stopTimer();
}

void ExposureFrames::fired(const std::function<void()>& gameHandler) {
    armed_ = false;
    inHandler_ = true;
    // Clears the flag even if the handler throws; left set, the next start would not open a new
    // round.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inHandler_};
    gameHandler();
}

void ExposureFrames::visibilityChanged(Ctl c, bool visible) {
    if (inHandler_ && visible && isSlot(c)) boardAwaited_ = true;
}

ExposureFrames::Frame ExposureFrames::painted(bool wordBox) {
    if (wordBox && wordsAwaited_) {
        // Cleared at once, so later repaints give None.
        wordsAwaited_ = false;
        return Frame::Words;
    }
    if (!wordBox && boardAwaited_) {
        boardAwaited_ = false;
        return Frame::Board;
    }
    return Frame::None;
}

void ExposureFrames::onScreen(Frame frame) {
    if (frame == Frame::Words) {
        if (!armed_) return; // the round ended before its words were seen
        const auto timer = onScreen_.onWordsShown(exposureMs_, port_.nowMs() - roundStartMs_);
        leadMs_ = timer.leadMs;
        // Replaces the full-length timer: exposure 3000, median latency 10 and words 4 late give a
        // run of 2990 and a lead of 6.
        arm(static_cast<int>(std::lround(timer.runMs)));
    } else if (frame == Frame::Board) {
        onScreen_.noteBoardLatency(port_.nowMs() - dueMs_);
    }
}

} // namespace vext::form
