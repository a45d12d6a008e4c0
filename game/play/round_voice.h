#pragma once
// A round's words said after the round, one after another, each from its own source (voice.h), and
// each shown while it is said; the game never waits on the voice.
#include "clock.h"
#include "files.h"
#include "voice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vext {

// A word is given up on after this long (a recording: this long after its end): a speech service
// that hangs holds up nothing.
inline constexpr std::int64_t kVoiceGiveUpMs = 8000;
// The round's last drum or boing is heard before the first word: the words start at the first
// one-second tick at least this long after the round's end.
inline constexpr std::int64_t kVoiceStartAfterMs = 600;
// A word with no voice at all is still shown, for about as long as a word takes to say: it goes at
// the first one-second tick at least this long after it came (so 1.5 to 2.5 s on the screen).
inline constexpr std::int64_t kWordShownWithoutVoiceMs = 1500;

// Says a round's words one after another, each once and in order, each from its own source; mark
// is called with the word's index (from 0) and true as it starts, false as it ends, so that the
// word is shown while it is heard. A word without a voice is shown for kWordShownWithoutVoiceMs.
// Driven by events only: finished() when the window says a word is done, tick() with the one-second tick.
class RoundVoice {
  public:
    using Mark = std::function<void(std::size_t index, bool marked)>;
    RoundVoice(Files& files, Speech& speech, Clock& clock);

    // Stops what is being said and takes the new words, said from the next due tick.
    void start(std::vector<std::string> words, Mark mark);
    void finished(int ticket);
    void tick();
    // Stops at once: the word shown is taken away and nothing more is said this round.
    void stop();
    bool busy() const { return !words_.empty(); }

  private:
    void next();
    void endCurrent();
    Files& files_;
    Speech& speech_;
    Clock& clock_;
    std::vector<std::string> words_;
    Mark mark_;
    std::size_t current_ = 0;
    bool started_ = false;   // the first word has begun
    bool shown_ = false;     // words_[current_] is marked: being said, or shown without a voice
    bool voiced_ = false;    // and it is being said
    int ticket_ = 0;         // the ticket of what is being said now
    std::int64_t since_ = 0; // when the round ended, then when the word began
    std::int64_t giveUpAfter_ = 0;
};

} // namespace vext
