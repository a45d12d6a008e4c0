#include "round_history.h"

#include "game.h"
#include "reasons.h"

namespace vext {

RoundLine settledRound(const GameState& s, const std::string& progressFile, const LocalTime& time) {
    RoundLine r;
    r.time = isoTime(time);
    r.player = playerOf(progressFile);
    r.player = r.player.substr(r.player.rfind('/') + 1); // a child of a class: the name alone
    r.level = s.level;
    r.exposure = s.exposure;
    for (int i = 1; i <= s.level; ++i) r.words.push_back(s.words[s.shown[static_cast<std::size_t>(i)]]);
    r.hits = s.hits;
    r.misses = s.misses;
    r.faultless = s.misses == 0;
    r.score = s.score;
    r.automatic = s.autoPace;
    for (int i = 1; i <= s.level; ++i)
        if (s.foundAfterMiss[static_cast<std::size_t>(i)]) r.notRead.push_back(i);
    return r;
}

void History::recordSettled(const std::string& progressFile, const GameState& state, const LocalTime& time) {
    pending_.push_back(
        {historyFileOf(progressFile), formatRoundLine(settledRound(state, progressFile, time))});
    writePending();
}

// One line per append: a failed append can leave part of its line only, and the line is written
// whole right after it by the next append, where the reader knows the cut copy for what it is.
void History::writePending() {
    std::size_t done = 0;
    for (; done < pending_.size(); ++done) {
        const Pending& p = pending_[done];
        if (const std::error_code e = files_.append(p.file, p.line, kHistoryHeader)) {
            lastError_ = e;
            break;
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}

std::string History::flush() {
    if (pending_.empty()) return {};
    writePending();
    if (pending_.empty()) return {};
    return fileProblem(pending_.front().file,
                       "не записано в историю раундов этой игры: " + std::to_string(pending_.size()) + " (" +
                           reasonText(lastError_) + "); в отчёте «Успехи» их не будет");
}

} // namespace vext
