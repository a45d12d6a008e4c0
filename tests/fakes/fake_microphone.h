#pragma once
// A microphone that hears a sound made in advance: each take() gives the next stretch of it, as much
// as a tick of the recorder's timer would bring. Made for the recorder's tests and the windows'.
#include "voice_recorder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vext::test {

class FakeMicrophone final : public AudioSource {
  public:
    // rate: what start() gives (0: no microphone); heard: the sound, from the start of each take.
    explicit FakeMicrophone(int rate = 16000, std::vector<std::int16_t> heard = {})
        : rate_(rate), heard_(std::move(heard)) {}
    int start(int asked) override {
        asked_ = asked;
        ++starts;
        at_ = 0;
        capturing = rate_ > 0;
        return rate_;
    }
    std::vector<std::int16_t> take() override {
        if (!capturing) return {};
        const std::size_t step = static_cast<std::size_t>(rate_) * recording::kTickMs / 1000;
        const std::size_t end = std::min(heard_.size(), at_ + step);
        std::vector<std::int16_t> chunk(heard_.begin() + static_cast<std::ptrdiff_t>(at_),
                                        heard_.begin() + static_cast<std::ptrdiff_t>(end));
        // Past the end of the sound the room is quiet.
        chunk.resize(step, 0);
        at_ = end;
        return chunk;
    }
    void stop() override { capturing = false; }

    bool capturing = false;
    int starts = 0;
    int asked() const { return asked_; }

  private:
    int rate_;
    std::vector<std::int16_t> heard_;
    std::size_t at_ = 0;
    int asked_ = 0;
};

// ms of silence, then ms of a tone at amplitude (a square wave), then ms of silence, at rate.
inline std::vector<std::int16_t> quietLoudQuiet(int rate, int quietMs, int loudMs, int afterMs,
                                                std::int16_t amplitude = 8000) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(rate) * static_cast<std::size_t>(quietMs) / 1000, 0);
    const std::size_t loud = static_cast<std::size_t>(rate) * static_cast<std::size_t>(loudMs) / 1000;
    for (std::size_t k = 0; k < loud; ++k)
        s.push_back(static_cast<std::int16_t>((k / 20) % 2 ? amplitude : -amplitude));
    s.resize(s.size() + static_cast<std::size_t>(rate) * static_cast<std::size_t>(afterMs) / 1000, 0);
    return s;
}

} // namespace vext::test
