/*
 * Builds a WAV file's bytes in memory: wav lays out the chunks a WavShape describes, with le
 * encoding their numbers.
 */
#pragma once
// WAV files of any shape for the recordings' tests.
#include <cstdint>
#include <string>

namespace vext::test {

inline std::string le(std::uint32_t v, int bytes) {
    std::string s;
    // Lowest byte first: le(22050, 2) gives 0x22, 0x56. `bytes` must not exceed 4, the width of v.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

struct WavShape {
    int channels = 1, bits = 16, rate = 22050;
    std::uint32_t frames = 11025; // half a second at 22050
    std::uint16_t format = 1;
    std::string before; // chunks between the header and "fmt "
};
inline std::string wav(const WavShape& w = {}) {
    // Bytes per frame: 1 × 16 / 8 = 2, so the default 11025 frames make 22050 data bytes.
    const std::uint32_t align = static_cast<std::uint32_t>(w.channels * w.bits / 8);
    const std::string fmt =
        "fmt " + le(16, 4) + le(w.format, 2) + le(static_cast<std::uint32_t>(w.channels), 2) +
        le(static_cast<std::uint32_t>(w.rate), 4) + le(static_cast<std::uint32_t>(w.rate) * align, 4) +
        le(align, 2) + le(static_cast<std::uint32_t>(w.bits), 2);
    const std::string data = "data" + le(w.frames * align, 4) + std::string(w.frames * align, '\x01');
    const std::string body = "WAVE" + w.before + fmt + data;
    // The size leaves out "RIFF" and itself but counts "WAVE" and `before`: by default 4 + 24 +
    // 22058 = 22086.
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

} // namespace vext::test
