/*
 * Moves an exposure along kPaceSteps after a round and turns the automatic or manual choice into
 * file text and back. No state is kept here: a Pace goes in and the next one comes out.
 */
#include "pace.h"

#include "history.h"

namespace vext {

int shorterStep(int exposure) {
    // The steps descend, so the first one below exposure is the nearest: 9 gives 8, while 1 finds
    // none and stays 1.
    for (int step : kPaceSteps)
        if (step < exposure) return step;
    return kPaceSteps.back();
}

int longerStep(int exposure) {
    for (auto it = kPaceSteps.rbegin(); it != kPaceSteps.rend(); ++it)
        if (*it > exposure) return *it;
    return kPaceSteps.front();
}

PaceAfterRound afterRound(Pace pace, bool faultless) {
    PaceAfterRound after;
    if (!faultless) {
        after.next = {longerStep(pace.exposure), 0};
        return after;
    }
    // A run of 2 makes 3 here and falls through to the step, which starts the run again from 0.
    if (pace.faultlessRun + 1 < kFaultlessRunForStep) {
        after.next = {pace.exposure, pace.faultlessRun + 1};
        return after;
    }
    // Judged by the exposure just played, not the next: a run completed at 3 steps to 2 without
    // the hint.
    after.hintNextLevel = pace.exposure <= kHintAtOrBelow;
    after.next = {shorterStep(pace.exposure), 0};
    return after;
}

std::string paceFileOf(const std::string& progressFile) {
    return playerOf(progressFile) + "-pace.txt";
}

namespace {
constexpr std::string_view kAutomatic = "авто";
constexpr std::string_view kManual = "вручную";
} // namespace

std::string formatPaceFile(bool automatic) {
    return std::string(automatic ? kAutomatic : kManual) + "\r\n";
}

bool automaticIn(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3); // as a text editor may save it
    // Without a newline, find returns npos and substr keeps the whole text.
    bytes = bytes.substr(0, bytes.find('\n'));
    while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.remove_suffix(1);
    while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\t')) bytes.remove_prefix(1);
    return bytes == kAutomatic || bytes == "Авто" || bytes == "АВТО";
}

} // namespace vext
