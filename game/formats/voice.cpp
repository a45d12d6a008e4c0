/*
 * Decides what speaks a word and keeps the setting for when words are said. chooseVoice gets a
 * file name from recordingFile, reads the file and has checkRecording walk its WAV chunks; if no
 * usable recording results, it falls back on the system voice. The setting is stored as one of the
 * texts in kSayWordsChoices, and reading and writing both rely on that array having the order of
 * SayWords. Problems travel as finished Russian messages inside the results.
 */
#include "voice.h"

#include "reasons.h"
#include "subject_file.h"
#include "text.h"

namespace vext {

namespace {

// Assembles the number byte by byte, so the machine's own byte order does not matter. The casts to
// unsigned char keep bytes of 0x80 and above from turning negative. The caller must make sure that
// four bytes are there.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

} // namespace

// Accepts a recording only when its data chunk is reached after a format chunk and everything
// agrees; the first data chunk settles the result. Success has an empty problem and carries the
// duration, the sound's form, and the offset and length of the samples within bytes.
RecordingCheck checkRecording(std::string_view bytes, bool truncated) {
    if (truncated) return {"запись слишком длинная", 0};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return {"это не звукозапись WAV", 0};
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0;
    bool haveFormat = false;
    // Chunks follow one another, each an id, a size and the size's bytes, padded to an even length.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        // Held in 64 bits because the file may claim any 32-bit size, and the duration below
        // multiplies it by 1000.
        const std::uint64_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // Only the first 16 bytes of the format are read, so a longer format chunk is accepted
            // and its remainder skipped.
            if (size < 16 || body + 16 > bytes.size()) return {"запись оборвана", 0};
            format = le16(bytes, body);
            channels = le16(bytes, body + 2);
            rate = le32(bytes, body + 4);
            byteRate = le32(bytes, body + 8);
            blockAlign = le16(bytes, body + 12);
            bits = le16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return {"в записи нет описания звука", 0};
            if (format != kPcm && format != kExtensible)
                return {"звук в записи сжат; нужна запись WAV без сжатия (PCM)", 0};
            // The derived fields must match the basic ones: 16-bit stereo at 44100 needs a
            // blockAlign of 4 and a byteRate of 176400. This also keeps byteRate above zero for
            // the division below.
            if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 4000 || rate > 192000 ||
                blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
                return {"запись в неподходящем виде: нужна WAV без сжатия, 8 или 16 бит, моно или стерео", 0};
            if (body + size > bytes.size()) return {"запись оборвана", 0};
            // Less than one whole frame, which includes a size of zero, leaves nothing to play.
            if (size < blockAlign) return {"запись пустая", 0};
            return {{},
                    static_cast<int>(size * 1000 / byteRate),
                    channels,
                    static_cast<int>(rate),
                    bits,
                    body,
                    static_cast<std::size_t>(size)};
        }
        // An odd size is followed by one padding byte: a chunk at 12 with size 5 has its body at
        // 20 and the next chunk at 26.
        at = body + size + (size & 1);
    }
    // No data chunk was found. With a format seen the file is taken as cut off, without one as no
    // WAV at all.
    return {haveFormat ? "запись оборвана" : "это не звукозапись WAV", 0};
}

std::optional<std::string> recordingFile(const std::string& word) {
    // The same names as the pictures': a word that makes a picture's file name makes a recording's.
    if (!subjectFile(word)) return std::nullopt;
    return kVoicesFolder + "/" + word + ".wav";
}

// A missing recording is normal and leaves no message. One that exists but cannot be read or used
// leaves its problem in the result, even when the system voice then takes over.
VoiceSource chooseVoice(Files& files, Speech& speech, const std::string& word) {
    VoiceSource source;
    if (const std::optional<std::string> file = recordingFile(word)) {
        const FileRead read = files.read(*file, kRecordingReadLimit);
        if (!read.error) {
            const RecordingCheck check = checkRecording(read.bytes, read.truncated);
            if (check.ok()) return {VoiceSourceKind::Recording, *file, check.durationMs, {}};
            source.problem = fileProblem(*file, check.problem);
        } else if (read.error != std::errc::no_such_file_or_directory) {
            source.problem = fileProblem(*file, "запись не прочитана (" + reasonText(read.error) + ")");
        }
    }
    if (!speech.systemVoice().empty()) source.kind = VoiceSourceKind::System;
    return source;
}

// A missing file silently means the default setting. An unreadable file or an unknown text gives
// AfterMiss together with a message.
VoiceSetting readVoiceSetting(Files& files) {
    const FileRead read = files.read(kVoiceSettingFile, text::kSettingReadLimit);
    if (read.error == std::errc::no_such_file_or_directory) return {};
    if (read.error)
        return {SayWords::AfterMiss,
                fileProblem(kVoiceSettingFile, "настройка не прочитана (" + reasonText(read.error) + ")")};
    const std::string_view text = text::settingText(read.bytes);
    // The index of the matching text is cast straight to SayWords, so the two orders must change
    // together. A truncated read is refused even if its trimmed beginning matches.
    for (int n = 0; n < 3; ++n)
        if (!read.truncated && text == kSayWordsChoices[n]) return {static_cast<SayWords>(n), {}};
    return {SayWords::AfterMiss,
            fileProblem(kVoiceSettingFile, "в файле должно быть одно из: «после ошибки», "
                                           "«после каждого раунда», «никогда»")};
}

// The line end written here is trimmed off again by settingText when the file is read.
std::string formatVoiceSetting(SayWords when) {
    return std::string(kSayWordsChoices[static_cast<int>(when)]) + "\r\n";
}

// Returns an empty string on success, otherwise the message to show.
std::string saveVoiceSetting(Files& files, SayWords when) {
    if (const std::error_code e = files.replace(kVoiceSettingFile, formatVoiceSetting(when)))
        return fileProblem(kVoiceSettingFile, "настройка не сохранена (" + reasonText(e) + ")");
    return {};
}

} // namespace vext
