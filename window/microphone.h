#pragma once
// The grown-ups' window's microphone: the sound module's input (Qt Multimedia), loaded when a
// recording is first started, so that the window opens without it; or a source a test puts in its
// place.
#include "voice_recorder.h"

#include <memory>

namespace vext {

class SoundInput;

class Microphone final : public AudioSource {
  public:
    Microphone();
    ~Microphone() override;
    // The source used instead of the module's (a test's); null for the module's again.
    void replaceWith(AudioSource* source) { replacement_ = source; }

    int start(int samplesPerSecond) override;
    std::vector<std::int16_t> take() override;
    void stop() override;

  private:
    AudioSource* replacement_ = nullptr;
    std::unique_ptr<SoundInput> input_; // the module's, once made
    bool looked_ = false;               // the module was asked for it
};

} // namespace vext
