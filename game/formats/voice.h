#pragma once
// Hearing the words: where a word's voice comes from (a grown-up's recording in voices/, else the
// computer's own Russian voice, else nothing), the recordings' checks, and the setting that decides
// whether a round's words are said. The voice itself is a service the window gives; the game never
// waits on it (round_voice.h says a round's words).
#include "files.h"
#include "speech_service.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

inline const std::string kVoicesFolder = "voices";
inline const std::string kFormerVoicesFolder = "voices/прежние";
inline const std::string kVoiceSettingFile = "Озвучка.txt";
// The longest recording the game reads: 16 MB is over three minutes of CD sound, far beyond a word.
inline constexpr std::size_t kRecordingReadLimit = 16u << 20;

// The checked facts of a WAV recording, or why it cannot be played.
struct RecordingCheck {
    std::string problem; // Russian; empty when it can be played
    int durationMs = 0;
    // The sound, for a player that is handed the samples (the Windows edition's).
    int channels = 0, samplesPerSecond = 0, bitsPerSample = 0;
    std::size_t soundAt = 0, soundBytes = 0;
    bool ok() const { return problem.empty(); }
};
// Checks the bytes of a WAV file (read whole; truncated when longer than the read limit): RIFF
// WAVE, PCM of 8 or 16 bits, one or two channels, a sound chunk that is all there.
RecordingCheck checkRecording(std::string_view bytes, bool truncated = false);

// The recording's file for a word: "voices/<word>.wav"; nullopt for a word no file name can hold.
std::optional<std::string> recordingFile(const std::string& word);

enum class VoiceSourceKind { Recording, System, None };
struct VoiceSource {
    VoiceSourceKind kind = VoiceSourceKind::None;
    std::string file; // Recording: the file in the game folder
    int durationMs = 0;
    std::string problem; // why a recording that is there was passed over (for the grown-ups' window)
};
// The first that is there wins: the word's recording, if it checks as a WAV; the computer's voice;
// nothing.
VoiceSource chooseVoice(Files& files, Speech& speech, const std::string& word);

// When the round's words are said.
enum class SayWords { AfterMiss, EveryRound, Never };
struct VoiceSetting {
    SayWords when = SayWords::AfterMiss;
    std::string problem; // Russian, naming the file; the default is used
};
// How a voice the system gives no name is called.
inline constexpr std::string_view kUnnamedVoice = "русский голос";
// The setting's three choices as the grown-ups' window shows them, in this order.
inline constexpr std::string_view kSayWordsChoices[3] = {"после ошибки", "после каждого раунда", "никогда"};
// The setting from the game folder: the default when the file is missing or not one of the choices.
VoiceSetting readVoiceSetting(Files& files);
// The file's bytes: the choice's words on one line.
std::string formatVoiceSetting(SayWords when);
// Written beside and moved into place; empty when done, else the Russian message naming the file.
std::string saveVoiceSetting(Files& files, SayWords when);

} // namespace vext
