#include "round_voice.h"

namespace vext {

RoundVoice::RoundVoice(Files& files, Speech& speech, Clock& clock)
    : files_(files), speech_(speech), clock_(clock) {}

void RoundVoice::start(std::vector<std::string> words, Mark mark) {
    stop();
    words_ = std::move(words);
    mark_ = std::move(mark);
    current_ = 0;
    started_ = false;
    since_ = clock_.nowMs();
}

void RoundVoice::tick() {
    if (words_.empty()) return;
    const std::int64_t waited = clock_.nowMs() - since_;
    if (!started_) {
        if (waited < kVoiceStartAfterMs) return;
        started_ = true;
        current_ = 0;
        return next();
    }
    if (shown_ && (voiced_ ? waited > giveUpAfter_ : waited >= kWordShownWithoutVoiceMs)) {
        if (voiced_) speech_.stop();
        endCurrent();
        ++current_;
        next();
    }
}

void RoundVoice::finished(int ticket) {
    if (!voiced_ || ticket != ticket_) return; // a word stopped before, or of a round gone by
    endCurrent();
    ++current_;
    next();
}

// Shows words_[current_] and says it with its voice, if it has one; after the last word, done.
void RoundVoice::next() {
    if (current_ >= words_.size()) {
        words_.clear();
        return;
    }
    const VoiceSource source = chooseVoice(files_, speech_, words_[current_]);
    ++ticket_;
    shown_ = true;
    voiced_ = source.kind != VoiceSourceKind::None;
    since_ = clock_.nowMs();
    if (mark_) mark_(current_, true);
    if (source.kind == VoiceSourceKind::Recording) {
        giveUpAfter_ = source.durationMs + kVoiceGiveUpMs;
        speech_.play(files_.path(source.file), source.durationMs, ticket_);
    } else if (source.kind == VoiceSourceKind::System) {
        giveUpAfter_ = kVoiceGiveUpMs;
        speech_.say(words_[current_], ticket_);
    }
}

void RoundVoice::endCurrent() {
    if (!shown_) return;
    shown_ = false;
    voiced_ = false;
    ++ticket_; // a late word from the service is not taken for the next one
    if (mark_) mark_(current_, false);
}

void RoundVoice::stop() {
    if (voiced_) speech_.stop();
    endCurrent();
    words_.clear();
}

} // namespace vext
