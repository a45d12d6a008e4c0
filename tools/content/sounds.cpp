/*
 * Computes the sounds sample by sample as doubles and packs them into WAV files. Each generator
 * fills a buffer from silence(), passes it to finish() for the end fades and the common peak, and
 * then to wav(), which rounds to 16 bits. Until finish() runs, the level is free and may go beyond
 * 1. Pitches that change over time are made by adding up phase from sample to sample.
 */
#include "sounds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace vext::content {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// 20 * log10(0.63) is about -4.0.
constexpr double kPeak = 0.63; // -4 dBFS

using Samples = std::vector<double>;

// A zeroed buffer, its length rounded down to whole samples: 0.5 s gives 11025.
Samples silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kSampleRate), 0.0);
}

double timeOf(size_t i) {
    return static_cast<double>(i) / kSampleRate;
}

// Ramps both ends to zero and scales to the common peak.
void finish(Samples& s, double fadeIn, double fadeOut) {
    // A fade of 0.002 s is 44 samples (44.1 cut down). The first and last samples are multiplied
    // by 0. A fade of no samples skips its loop, so nothing is divided by zero.
    const auto in = static_cast<size_t>(fadeIn * kSampleRate);
    const auto out = static_cast<size_t>(fadeOut * kSampleRate);
    for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    // Measured after the fades, so the loudest sample that remains lands exactly on kPeak. An
    // all-silent buffer is left alone, as scaling it would divide by zero.
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : s) v *= kPeak / peak;
}

QByteArray wav(const Samples& s) {
    const auto dataBytes = static_cast<quint32>(s.size() * 2);
    QByteArray out;
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    out.append("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. For 11025 samples the data is 22050 bytes and this field
    // 22086.
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kSampleRate);
    put32(kSampleRate * 2); // bytes per second
    put16(2);               // bytes per frame
    put16(16);              // bits per sample
    out.append("data", 4);
    put32(dataBytes);
    // The clamp keeps the value inside 16 bits: 0.63 becomes 20643. The cast to unsigned keeps the
    // bit pattern of negative samples.
    for (double v : s)
        put16(static_cast<quint16>(static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return out;
}

// Deterministic white noise in -1..1.
class Noise {
  public:
    // The unsigned arithmetic wraps at 32 bits on purpose. Only the upper 24 bits are used, since
    // the low bits of such a generator repeat quickly; 0 maps to -1 and the largest value to just
    // under 1.
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

  private:
    // A fixed start, so the drum hit has the same bytes on each run.
    std::uint32_t state_ = 12345;
};

} // namespace

QByteArray drumHitWav() {
    Samples s = silence(0.3);
    Noise noise;
    double phase = 0, phase2 = 0, lowpassed = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // 300 Hz at the start, about 180 Hz after 0.04 s, then towards 110 Hz.
        const double f = 110 + 190 * std::exp(-t / 0.04); // the skin's pitch drops after the hit
        // Adding up phase keeps the wave continuous; sin(2 pi f t) with a falling f would give the
        // wrong pitch.
        phase += kTwoPi * f / kSampleRate;
        phase2 += kTwoPi * 1.6 * f / kSampleRate;
        // A simple low-pass: each step moves 35% of the way to the new noise value, which takes
        // the hiss off.
        lowpassed += 0.35 * (noise.next() - lowpassed);
        s[i] = std::sin(phase) * std::exp(-t / 0.09) + 0.35 * std::sin(phase2) * std::exp(-t / 0.04) +
               0.5 * lowpassed * std::exp(-t / 0.012);
    }
    finish(s, 0.002, 0.03);
    return wav(s);
}

QByteArray boingWav() {
    Samples s = silence(0.5);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // The pitch swings 13 times a second, by at most 12%, and the swing dies away.
        const double wobble = 1 + 0.12 * std::sin(kTwoPi * 13 * t) * std::exp(-t / 0.35);
        const double f = (170 + 430 * std::exp(-t / 0.12)) * wobble;
        phase += kTwoPi * f / kSampleRate;
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        s[i] = tone * std::min(1.0, t / 0.005) * std::exp(-t / 0.22);
    }
    finish(s, 0.002, 0.05);
    return wav(s);
}

QByteArray fanfareWav() {
    struct Note {
        double frequency, start, length, loudness;
    };
    // G4 C5 E5 G5, E5, then a long G5 over C5 and E5.
    const Note notes[] = {
        {392.00, 0.00, 0.16, 1.0},  {523.25, 0.18, 0.16, 1.0},  {659.25, 0.36, 0.16, 1.0},
        {783.99, 0.54, 0.38, 1.0},  {659.25, 0.96, 0.16, 1.0},  {783.99, 1.14, 0.86, 1.0},
        {523.25, 1.14, 0.86, 0.45}, {659.25, 1.14, 0.86, 0.45},
    };
    const double harmonics[] = {1.0, 0.6, 0.45, 0.3, 0.2, 0.12};
    Samples s = silence(2.1);
    for (const Note& n : notes) {
        const auto first = static_cast<size_t>(n.start * kSampleRate);
        // The extra 0.08 s is the release. The first note sounds until 0.24 s while the second
        // starts at 0.18 s, so notes are added into the buffer, not assigned.
        const auto count = static_cast<size_t>((n.length + 0.08) * kSampleRate);
        double phase = 0;
        for (size_t k = 0; k < count && first + k < s.size(); ++k) {
            const double t = timeOf(k);
            // Vibrato starts from a sine of zero, so the pitch does not jump at 0.15 s; the short
            // notes are almost over by then.
            const double vibrato = t > 0.15 ? 1 + 0.005 * std::sin(kTwoPi * 5.5 * (t - 0.15)) : 1.0;
            phase += kTwoPi * n.frequency * vibrato / kSampleRate;
            double attack = std::min(1.0, t / 0.02);
            double body = 0.8 + 0.2 * std::exp(-t / 0.06);
            double release = t > n.length ? std::max(0.0, 1 - (t - n.length) / 0.08) : 1.0;
            double tone = 0;
            // All harmonics are multiples of one phase, so they follow the vibrato together.
            for (size_t h = 0; h < std::size(harmonics); ++h)
                tone += harmonics[h] * std::sin(static_cast<double>(h + 1) * phase);
            s[first + k] += n.loudness * tone * attack * body * release;
        }
    }
    finish(s, 0.002, 0.05);
    return wav(s);
}

} // namespace vext::content
