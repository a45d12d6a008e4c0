#pragma once
// A word's voice recorded from the microphone, as the words page's «Запись голоса…» does it: the
// recording starts at once and shows its level, stops at «Стоп» or after four seconds, is played
// back, and is then kept, recorded again or given up. The silence before and after the word is cut
// off, and what is kept is the WAV the game plays (mono, 16 bits). Every word of the dialog and every
// rule is here; a window only draws screen() and hands on its buttons and its timer's ticks.
#include "files.h"
#include "voice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vext {

// The window's microphone: mono 16-bit PCM from the system's default input. Nothing waits: the
// recorder takes what has been captured at each tick of the window's timer.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Starts capturing at samplesPerSecond, or at a rate of the device's own when it has not that
    // one; returns the rate it captures at, 0 when there is no microphone or it cannot be opened.
    virtual int start(int samplesPerSecond) = 0;
    // The samples captured since the last call (or since start).
    virtual std::vector<std::int16_t> take() = 0;
    // Stops capturing; what was not taken is dropped.
    virtual void stop() = 0;
};

// A computer with no microphone.
class NoMicrophone final : public AudioSource {
  public:
    int start(int) override { return 0; }
    std::vector<std::int16_t> take() override { return {}; }
    void stop() override {}
};
inline AudioSource& noMicrophone() {
    static NoMicrophone none;
    return none;
}

namespace recording {
// The rate asked of the microphone: plenty for a voice, and a small file (43 KB a second).
inline constexpr int kRate = 22050;
// A word is said within this; the recording stops by itself then.
inline constexpr int kLimitMs = 4000;
// A microphone that delivers late or not at all is stopped this long after the limit, by the clock.
inline constexpr int kClockMarginMs = 500;
// How often the window hands a tick on (the meter moves at this pace).
inline constexpr int kTickMs = 50;
// The trimming rule: the recording is looked at in blocks of kBlockMs; a block is sound when its
// loudest sample reaches kSoundLevel (1/32 of full scale, −30 dB: well above a quiet room's hum
// through a computer's microphone, well below a word said at arm's length). Everything before the
// first sound block and after the last is cut, but for kMarginBeforeMs before (a soft first
// consonant, «с», «ф», «х», is quieter than the vowel after it) and kMarginAfterMs after (the word's
// fading end). No sound block at all: nothing was recorded.
inline constexpr int kBlockMs = 10;
inline constexpr int kSoundLevel = 1024;
inline constexpr int kMarginBeforeMs = 150;
inline constexpr int kMarginAfterMs = 200;
// The meter shows the loudest sample of the last tick on a scale of decibels: −60 dB (and quieter)
// is 0, full scale is 100, even steps between, so that a quiet voice still moves it.
inline constexpr int kMeterFloorDb = -60;

inline constexpr std::string_view kNoMicrophone =
    "Микрофон не найден: подключите микрофон или возьмите запись из файла.";
} // namespace recording

// The part of a recording that is kept: samples [first, end); empty when it is only silence.
struct SoundSpan {
    std::size_t first = 0, end = 0;
    bool empty() const { return end <= first; }
};
SoundSpan soundSpan(const std::vector<std::int16_t>& samples, int samplesPerSecond);
// The meter's value, 0..100, for the loudest sample's magnitude (0..32768).
int meterValue(int peak);
// A WAV file of the samples [first, end): mono 16-bit PCM at samplesPerSecond.
std::string wavFile(const std::vector<std::int16_t>& samples, SoundSpan span, int samplesPerSecond);

enum class RecorderButton { Stop, Keep, Again, Listen, Cancel };
struct RecorderScreen {
    std::string title;
    std::string text;    // what is happening, what to do
    bool meter = false;  // the level meter is shown (while recording)
    int level = 0;       // 0..100
    std::string elapsed; // «1,2 с из 4 с» while recording
    // The buttons in their order; the first is the default. «Отмена» is always the last, and
    // closing the dialog or Escape is «Отмена».
    std::vector<std::pair<RecorderButton, std::string>> buttons;
};

class VoiceRecorder {
  public:
    // word is the word recorded (it names nothing on disk here); the recording played back is
    // written for a moment into voices/ in files, and speech plays it.
    VoiceRecorder(Files& files, Speech& speech, AudioSource& microphone, std::string word);
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Starts recording at once; false when there is no microphone (nothing to show then: the
    // caller says recording::kNoMicrophone).
    bool start();
    // The window's timer: nowMs on any clock of its own that counts milliseconds.
    void tick(long long nowMs);
    void press(RecorderButton button);
    bool finished() const { return state_ == State::Finished; }
    const RecorderScreen& screen() const { return screen_; }
    // Once finished: the WAV file to keep, empty when given up.
    const std::string& kept() const { return kept_; }
    // Once finished: a problem to tell (a playback file that could not be written), else empty.
    const std::string& problem() const { return problem_; }

  private:
    enum class State { Recording, Silent, Playing, Offered, Finished };
    bool record();
    void endTake();
    void play(long long nowMs);
    void finish(std::string kept);
    void dropPlayback();
    void show();

    Files& files_;
    Speech& speech_;
    AudioSource& microphone_;
    std::string word_;
    State state_ = State::Finished; // until start()
    int rate_ = 0;
    std::vector<std::int16_t> samples_;
    long long startedMs_ = -1, playedMs_ = -1;
    int level_ = 0;
    std::string take_;     // the WAV of the last take
    int takeMs_ = 0;       // its length
    std::string playback_; // its file in voices/, while the dialog is open
    int playbackCount_ = 0;
    std::string kept_, problem_;
    RecorderScreen screen_;
};

} // namespace vext
