/*
 * Records a word, trims it, wraps it as a WAV and runs the dialog around it as a small state
 * machine. Ticks gather samples until the button, the sample limit or the clock ends the take; the
 * take is then written to a temporary file and played, and the buttons decide whether its bytes
 * become the kept recording. Both tick() and press() end by rebuilding the screen from the state,
 * so a window redraws after either. Until start() the state is Finished.
 */
#include "voice_recorder.h"

#include "reasons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vext {

namespace {

using namespace recording;

// Lowest byte first, as RIFF wants its numbers: 16 in four bytes becomes 10 00 00 00 in hex.
std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// «1,2 с»
std::string seconds(int ms) {
    // Rounded to the nearest tenth: 1249 ms gives 12 and reads «1,2 с», 1250 ms gives 13 and reads
    // «1,3 с».
    const int tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " с";
}

// A name never used before in this run of the program for the recording played back: the Qt
// edition's sounds keep each file they have played, by name, and would play an earlier take.
int nextPlaybackNumber() {
    static int number = 0;
    return ++number;
}

} // namespace

SoundSpan soundSpan(const std::vector<std::int16_t>& samples, int samplesPerSecond) {
    // At 22050 samples a second a block is 220 samples. The floor of 1 keeps the loop below moving
    // at a rate so low that the division gives 0.
    const std::size_t block =
        std::max<std::size_t>(1, static_cast<std::size_t>(samplesPerSecond) * kBlockMs / 1000);
    // These start crossed over: first can only come down and end can only go up, so an end still 0
    // after the loop means that no block was sound.
    std::size_t first = samples.size(), end = 0;
    for (std::size_t at = 0; at < samples.size(); at += block) {
        const std::size_t blockEnd = std::min(samples.size(), at + block);
        // Samples are widened to int before abs(), since the magnitude of -32768 does not fit in
        // 16 bits.
        const bool sound =
            std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(at),
                        samples.begin() + static_cast<std::ptrdiff_t>(blockEnd),
                        [](std::int16_t s) { return std::abs(static_cast<int>(s)) >= kSoundLevel; });
        if (!sound) continue;
        first = std::min(first, at);
        end = blockEnd;
    }
    if (end == 0) return {};
    const auto margin = [&](int ms) {
        return static_cast<std::size_t>(samplesPerSecond) * static_cast<std::size_t>(ms) / 1000;
    };
    const std::size_t before = margin(kMarginBeforeMs), after = margin(kMarginAfterMs);
    // Both margins stop at the recording's edges. At 22050 they are 3307 and 4410 samples, so a
    // word whose first sound block is at 2200 is kept from 0.
    return {first > before ? first - before : 0, std::min(samples.size(), end + after)};
}

int meterValue(int peak) {
    if (peak <= 0) return 0;
    // Zero was returned above because it has no logarithm. A peak of 1024 is 1/32 of full scale,
    // about -30.1 dB, which lands at 50; anything under the floor comes out negative and is
    // clamped to 0.
    const double db = 20.0 * std::log10(std::min(peak, 32768) / 32768.0);
    return std::clamp(static_cast<int>(std::lround((db - kMeterFloorDb) * 100.0 / -kMeterFloorDb)), 0, 100);
}

std::string wavFile(const std::vector<std::int16_t>& samples, SoundSpan span, int samplesPerSecond) {
    const auto rate = static_cast<std::uint32_t>(samplesPerSecond);
    const auto frames = static_cast<std::uint32_t>(span.empty() ? 0 : span.end - span.first);
    std::string data;
    data.reserve(frames * 2u);
    for (std::size_t k = span.first; k < span.first + frames; ++k)
        data += le(static_cast<std::uint16_t>(samples[k]), 2);
    // After the rate come bytes a second (rate * 2), bytes a frame (2) and bits a sample (16);
    // they must agree with one channel of 16-bit samples.
    const std::string fmt = "fmt " + le(16, 4) + le(1, 2) /* PCM */ + le(1, 2) /* mono */ + le(rate, 4) +
                            le(rate * 2, 4) + le(2, 2) + le(16, 2);
    const std::string body = "WAVE" + fmt + "data" + le(frames * 2u, 4) + data;
    // The RIFF size leaves out its own eight bytes: 36 bytes of headers plus the samples.
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

VoiceRecorder::VoiceRecorder(Files& files, Speech& speech, AudioSource& microphone, std::string word)
    : files_(files), speech_(speech), microphone_(microphone), word_(std::move(word)) {}

VoiceRecorder::~VoiceRecorder() {
    if (state_ == State::Recording) microphone_.stop();
    dropPlayback();
}

bool VoiceRecorder::start() {
    return record();
}

bool VoiceRecorder::record() {
    speech_.stop();
    dropPlayback();
    samples_.clear();
    level_ = 0;
    // -1 means no tick has come yet. The first one sets the start, so the window's clock may count
    // from anywhere.
    startedMs_ = -1;
    rate_ = microphone_.start(kRate);
    if (rate_ <= 0) {
        state_ = State::Finished;
        return false;
    }
    state_ = State::Recording;
    show();
    return true;
}

void VoiceRecorder::tick(long long nowMs) {
    if (state_ == State::Recording) {
        if (startedMs_ < 0) startedMs_ = nowMs;
        const std::vector<std::int16_t> chunk = microphone_.take();
        int peak = 0;
        for (const std::int16_t s : chunk) peak = std::max(peak, std::abs(static_cast<int>(s)));
        level_ = meterValue(peak);
        samples_.insert(samples_.end(), chunk.begin(), chunk.end());
        const std::size_t limit = static_cast<std::size_t>(rate_) * kLimitMs / 1000;
        // At 22050 the limit is 88200 samples. The clock test ends the take at 4500 ms even if the
        // microphone has delivered fewer, or none.
        if (samples_.size() >= limit || nowMs - startedMs_ >= kLimitMs + kClockMarginMs) {
            if (samples_.size() > limit) samples_.resize(limit);
            endTake();
        }
    } else if (state_ == State::Playing) {
        // play() is called from places that do not know the time and passes -1, so the playing
        // time is counted from the first tick after it.
        if (playedMs_ < 0) playedMs_ = nowMs;
        if (nowMs - playedMs_ >= takeMs_) state_ = State::Offered;
    }
    show();
}

void VoiceRecorder::press(RecorderButton button) {
    switch (button) {
    case RecorderButton::Stop:
        if (state_ == State::Recording) endTake();
        break;
    case RecorderButton::Again:
        // On failure record() has already set Finished; finish() then makes sure nothing is kept.
        if (state_ != State::Recording && !record()) {
            // The microphone went away between two takes.
            problem_ = std::string(kNoMicrophone);
            finish({});
        }
        break;
    case RecorderButton::Listen:
        if (state_ == State::Playing || state_ == State::Offered) play(-1);
        break;
    case RecorderButton::Keep:
        if (state_ == State::Playing || state_ == State::Offered) finish(take_);
        break;
    case RecorderButton::Cancel:
        finish({});
        break;
    }
    show();
}

void VoiceRecorder::endTake() {
    microphone_.stop();
    // What the microphone gave after the last tick is dropped with it: at most a tick's worth.
    const SoundSpan span = soundSpan(samples_, rate_);
    level_ = 0;
    if (span.empty()) {
        // take_ may still hold an earlier take here, but press() accepts Keep only while Playing
        // or Offered, so it cannot be kept from this state.
        state_ = State::Silent;
        return;
    }
    take_ = wavFile(samples_, span, rate_);
    takeMs_ = static_cast<int>((span.end - span.first) * 1000 / static_cast<std::size_t>(rate_));
    // Played from a file of its own beside the recordings: the windows' players play files.
    std::error_code error = files_.makeFolder(kVoicesFolder);
    const std::string file =
        kVoicesFolder + "/~запись голоса " + std::to_string(nextPlaybackNumber()) + ".wav";
    if (!error) error = files_.replace(file, take_);
    // Covers both a folder that could not be made and a failed write, which may leave part of a
    // file. playback_ is not set yet, so dropPlayback() would not remove it.
    if (error) {
        files_.remove(file);
        problem_ = fileProblem(files_.path(file), "запись не прослушать (" + reasonText(error) + ")");
        return finish({});
    }
    playback_ = file;
    play(-1);
}

void VoiceRecorder::play(long long nowMs) {
    speech_.stop();
    speech_.play(files_.path(playback_), takeMs_, ++playbackCount_);
    playedMs_ = nowMs;
    state_ = State::Playing;
}

void VoiceRecorder::finish(std::string kept) {
    if (state_ == State::Recording) microphone_.stop();
    // The sound is stopped before dropPlayback() removes the file it plays from.
    speech_.stop();
    dropPlayback();
    kept_ = std::move(kept);
    state_ = State::Finished;
}

void VoiceRecorder::dropPlayback() {
    if (playback_.empty()) return;
    files_.remove(playback_); // written by this dialog moments before; never a grown-up's file
    playback_.clear();
}

void VoiceRecorder::show() {
    RecorderScreen s;
    s.title = "Быстрое чтение — запись голоса слова «" + word_ + "»";
    const std::pair<RecorderButton, std::string> cancel{RecorderButton::Cancel, "Отмена"};
    switch (state_) {
    case State::Recording: {
        s.text = "Говорите: «" + word_ + "».\nЗапись остановится сама через " +
                 std::to_string(kLimitMs / 1000) + " секунды или по кнопке «Стоп».";
        s.meter = true;
        s.level = level_;
        // The time shown comes from the samples received and not the clock, so it stands still
        // while the microphone delivers nothing.
        const int ms =
            rate_ > 0 ? static_cast<int>(samples_.size() * 1000 / static_cast<std::size_t>(rate_)) : 0;
        s.elapsed = seconds(std::min(ms, kLimitMs)) + " из " + seconds(kLimitMs);
        s.buttons = {{RecorderButton::Stop, "Стоп"}, cancel};
        break;
    }
    case State::Silent:
        s.text = "Ничего не записалось: микрофон слышал только тишину. Скажите слово громче или ближе к "
                 "микрофону и запишите ещё раз.";
        s.buttons = {{RecorderButton::Again, "Записать ещё раз"}, cancel};
        break;
    case State::Playing:
    case State::Offered:
        s.text =
            (state_ == State::Playing ? "Слушайте, что записалось (" : "Записалось " + std::string("(")) +
            seconds(takeMs_) + ").\nОставить эту запись для слова «" + word_ + "»?";
        s.buttons = {{RecorderButton::Keep, "Оставить"},
                     {RecorderButton::Again, "Записать ещё раз"},
                     {RecorderButton::Listen, "Послушать ещё раз"},
                     cancel};
        break;
    case State::Finished:
        s.buttons = {};
        break;
    }
    screen_ = std::move(s);
}

} // namespace vext
