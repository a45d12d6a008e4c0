#pragma once
// The voice the window hands the game (voice.h says which voice a word is given).
#include <string>

namespace vext {

// The window's voice. Each call returns at once; what is started ends with the window handing
// Game::voiceFinished(ticket) back, unless stop() came first. A service that never says it is done
// holds up nothing but the words after (the game gives up on a word after kVoiceGiveUpMs).
class Speech {
  public:
    virtual ~Speech() = default;
    // The computer's Russian voice by name, for the grown-ups' window; empty when there is none
    // (or while the speech service has not answered yet).
    virtual std::string systemVoice() = 0;
    // Says text with that voice.
    virtual void say(const std::string& text, int ticket) = 0;
    // Plays a WAV recording (full path) that lasts ms milliseconds.
    virtual void play(const std::string& path, int ms, int ticket) = 0;
    // Stops whatever is being said or played; no finished event is awaited for it.
    virtual void stop() = 0;
};

// A computer without a voice: nothing is said, and each word is done at once.
class NoSpeech final : public Speech {
  public:
    std::string systemVoice() override { return {}; }
    void say(const std::string&, int) override {}
    void play(const std::string&, int, int) override {}
    void stop() override {}
};
// The silent voice a game without one is given.
inline Speech& noSpeech() {
    static NoSpeech none;
    return none;
}

} // namespace vext
