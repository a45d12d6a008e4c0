#pragma once
// What the sound module (libvext_sound: Qt Multimedia, Qt TextToSpeech) gives the window. The module
// is loaded after the first frame, so that the start screen does not wait for those libraries.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vext {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // path is absolute; a missing file stays silent and is looked for again next time.
    virtual void preload(const QString& path) = 0;
    virtual void play(const QString& path) = 0;
    // Stops the file's sound if it is playing; the others play on.
    virtual void stop(const QString& path) = 0;
};

// The module's entry for sounds: a new player, owned by the caller.
using MakeSoundPlayer = SoundPlayer* (*)();
inline constexpr char kMakeSoundPlayer[] = "vext_make_sound_player";

// The computer's Russian voice, made, used and deleted in one thread (a speech service may be slow
// to answer). The finished callback is called in that thread once a word has been said or failed.
class ComputerVoice {
  public:
    virtual ~ComputerVoice() = default;
    // Takes the first engine with a Russian voice (Speech Dispatcher first): the name of the voice
    // and its engine, or empty.
    virtual QString open() = 0;
    virtual void say(const QString& text, int ticket) = 0;
    virtual void stop() = 0;
};

// The module's entry for the voice: a new one, owned by the caller.
using MakeComputerVoice = ComputerVoice* (*)(std::function<void(int ticket)> finished);
inline constexpr char kMakeComputerVoice[] = "vext_make_computer_voice";

// The default microphone (Qt Multimedia's QAudioSource), mono 16-bit: the same promises as the
// core's AudioSource, which the window's Microphone keeps with it.
class SoundInput {
  public:
    virtual ~SoundInput() = default;
    // The rate it captures at, 0 when there is no input device or it cannot be opened.
    virtual int start(int samplesPerSecond) = 0;
    virtual std::vector<std::int16_t> take() = 0;
    virtual void stop() = 0;
};

// The module's entry for the microphone: a new one, owned by the caller.
using MakeSoundInput = SoundInput* (*)();
inline constexpr char kMakeSoundInput[] = "vext_make_sound_input";

} // namespace vext
