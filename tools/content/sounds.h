#pragma once
// The game's three sounds, synthesised: 16-bit PCM mono WAV files at 22050 Hz, peaks at -4 dBFS,
// every sound starting and ending in silence so it never clicks.
#include <QByteArray>

namespace vext::content {

inline constexpr int kSampleRate = 22050;

QByteArray drumHitWav(); // a short tom-like hit, about 0.3 s: a correct pick
QByteArray boingWav();   // a comic boing with falling, wobbling pitch, about 0.5 s: a wrong pick
QByteArray fanfareWav(); // a cheerful brass fanfare of six notes, about 2 s: the congratulation

} // namespace vext::content
