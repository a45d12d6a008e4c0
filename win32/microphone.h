#pragma once
// The default microphone on Windows through winmm's waveIn (no COM): mono 16-bit PCM into a few
// buffers that the recorder empties at each tick. No input device (waveInGetNumDevs() is 0, as under
// Wine without a sound card): start() says so with 0.
#include "voice_recorder.h"

#include <windows.h>
// After windows.h: with WIN32_LEAN_AND_MEAN it is not included there.
#include <mmsystem.h>

#include <array>
#include <vector>

namespace vext::win32 {

class Microphone final : public AudioSource {
  public:
    Microphone() = default;
    ~Microphone() override;
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    int start(int samplesPerSecond) override;
    std::vector<std::int16_t> take() override;
    void stop() override;

  private:
    // Four buffers of 100 ms: the device fills one while the recorder's 50 ms ticks empty the others.
    static constexpr int kBuffers = 4;
    HWAVEIN in_ = nullptr;
    std::array<WAVEHDR, kBuffers> headers_{};
    std::array<std::vector<std::int16_t>, kBuffers> buffers_;
    DWORD_PTR nextOrder_ = kBuffers;
};

} // namespace vext::win32
