// Recording a word from the microphone: the trimming and the meter as tables on made-up sounds, and
// the dialog's script on a microphone that hears a sound made in advance, ticked as a window ticks it.
#include "voice_recorder.h"

#include "disk_files.h"
#include "fake_microphone.h"
#include "fake_speech.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vext;
using vext::test::FakeMicrophone;
using vext::test::FakeSpeech;
using vext::test::quietLoudQuiet;
using vext::test::TempFolder;

// Checks voice recording from plain functions up to the whole dialog, with neither sound hardware
// nor real time. Trimming and the meter are fed sample tables; the recorder gets a fake
// microphone, a fake speech that notes what is played, and a clock that the tests move by hand. A
// take runs from start() through ticks to a stop, by button or by limit, is trimmed and played
// from a file in voices/, and ends with Keep or Cancel. Tests therefore look at the screen, the
// playbacks and the folder after each step, and at the kept bytes at the end.
constexpr int kRate = 16000; // what the fake microphone gives when asked for 22050
// The index of the sample at a given moment: at(1500) is 16000 * 1500 / 1000 = 24000. Multiplying
// first keeps whole-number division from losing the part of a second.
constexpr std::size_t at(int ms) {
    return static_cast<std::size_t>(kRate) * static_cast<std::size_t>(ms) / 1000;
}

TEST(VoiceTrimming, KeepsFromAMarginBeforeTheFirstSoundToAMarginAfterTheLast) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> samples;
        // The end is one past the last sample kept, so a word that lasts to the end of the sound
        // gives at(1500), the sound's own length. The default value stands for nothing heard.
        SoundSpan want;
    } cases[] = {
        {"silence", std::vector<std::int16_t>(at(2000), 0), {}},
        {"nothing at all", {}, {}},
        {"a hum just under the level", quietLoudQuiet(kRate, 500, 1000, 500, recording::kSoundLevel - 1), {}},
        {"a word in the middle",
         quietLoudQuiet(kRate, 1000, 500, 1000),
         {at(1000 - recording::kMarginBeforeMs), at(1500 + recording::kMarginAfterMs)}},
        {"a word at the level exactly",
         quietLoudQuiet(kRate, 1000, 500, 1000, recording::kSoundLevel),
         {at(1000 - recording::kMarginBeforeMs), at(1500 + recording::kMarginAfterMs)}},
        {"a word from the first moment",
         quietLoudQuiet(kRate, 0, 500, 1000),
         {0, at(500 + recording::kMarginAfterMs)}},
        {"a word to the last moment",
         quietLoudQuiet(kRate, 1000, 500, 0),
         {at(1000 - recording::kMarginBeforeMs), at(1500)}},
        {"a word within the margins of both ends", quietLoudQuiet(kRate, 50, 300, 50), {0, at(400)}},
    };
    // The table covers both edges of each rule. A sample at the level counts as sound and one
    // below it does not; a margin that would reach outside the sound is cut at its ends, so 50 ms
    // of quiet on either side of a 300 ms word keeps the whole 400 ms.
    for (const Case& c : cases) {
        const SoundSpan span = soundSpan(c.samples, kRate);
        // Emptiness is compared first, and positions only where a sound is expected, so an empty
        // span may carry whatever positions it likes.
        EXPECT_EQ(span.empty(), c.want.empty()) << c.what;
        if (!c.want.empty()) {
            EXPECT_EQ(span.first, c.want.first) << c.what;
            EXPECT_EQ(span.end, c.want.end) << c.what;
        }
    }
    // A word that starts quietly: its quiet start within the margin before the loud part is kept.
    std::vector<std::int16_t> soft = quietLoudQuiet(kRate, 1000, 500, 500);
    for (std::size_t k = at(900); k < at(1000); ++k) soft[k] = 300; // «с» before the vowel
    // At most, not exactly: the span may begin earlier, but never inside the 100 ms of soft sound.
    EXPECT_LE(soundSpan(soft, kRate).first, at(900));
}

TEST(VoiceMeter, ShowsTheLoudestSampleInDecibelsFromMinusSixty) {
    // The level is 20 * log10(peak / 32768), with -60 dB to 0 dB spread over 0 to 100. For 1036
    // that is -30 dB, so 50; for 3277 -20 dB, so 67. A peak of 16 would be -66 dB and is held at
    // 0, and 0 itself has no logarithm. 32768 is the size of the lowest 16-bit sample, which has
    // no positive counterpart.
    const struct {
        int peak, level;
    } cases[] = {{0, 0}, {16, 0}, {33, 0}, {1036, 50}, {3277, 67}, {16384, 90}, {32767, 100}, {32768, 100}};
    for (const auto& c : cases) EXPECT_EQ(meterValue(c.peak), c.level) << c.peak;
}

class VoiceRecorderTest : public ::testing::Test {
  public: // the cases' steps tick and look through it
    VoiceRecorderTest() : disk_(dir_.path()) {}

    // Ticks every kTickMs from now_ until the recorder leaves recording (or ms have gone by).
    void tickFor(VoiceRecorder& recorder, int ms) {
        // The clock carries on from one call to the next, so a recorder sees time that never goes
        // back. A call for 1000 ms gives 20 ticks of 50 ms, the last of them 50 ms before the end.
        for (const long long end = now_ + ms; now_ < end; now_ += recording::kTickMs) {
            recorder.tick(now_);
            // Read after the tick and only while the meter shows, so the tick that ends a
            // recording adds no level.
            if (recorder.screen().meter) levels_.push_back(recorder.screen().level);
        }
    }
    std::vector<std::string> labels(const VoiceRecorder& recorder) const {
        std::vector<std::string> found;
        for (const auto& [button, label] : recorder.screen().buttons) found.push_back(label);
        return found;
    }
    // The names in voices/.
    std::vector<std::string> voices() {
        std::error_code listed;
        std::vector<std::string> found;
        for (const Files::Entry& entry : disk_.list("voices", listed)) found.push_back(entry.name);
        return found;
    }

    // Declared before disk_, which is built on its path: members are made in this order and
    // destroyed in reverse, so the folder is there as long as disk_ is.
    TempFolder dir_;
    DiskFiles disk_;
    FakeSpeech speech_;
    long long now_ = 1000;
    std::vector<int> levels_;
};

TEST_F(VoiceRecorderTest, RecordsFourSecondsPlaysThemBackAndKeepsTheWordWithoutItsSilence) {
    // One second of quiet, then a word of 600 ms: the quiet is longer than the margin, so trimming
    // has something to cut in front.
    FakeMicrophone microphone(kRate, quietLoudQuiet(kRate, 1000, 600, 0));
    VoiceRecorder recorder(disk_, speech_, microphone, "лев");
    ASSERT_TRUE(recorder.start());
    // The recorder asks for its own rate but must go by the one it is given; the file checked at
    // the end has 16000.
    EXPECT_EQ(microphone.asked(), recording::kRate);
    EXPECT_TRUE(recorder.screen().meter);
    EXPECT_NE(recorder.screen().text.find("Говорите: «лев»"), std::string::npos) << recorder.screen().text;
    EXPECT_EQ(labels(recorder), (std::vector<std::string>{"Стоп", "Отмена"}));

    // It stops by itself once four seconds are heard: the 80th tick of 50 ms brings them.
    tickFor(recorder, 79 * recording::kTickMs);
    // 79 ticks of 50 ms are 3950 ms, which the screen already rounds to 4,0 while the microphone
    // is still running.
    EXPECT_TRUE(microphone.capturing);
    EXPECT_EQ(recorder.screen().elapsed, "4,0 с из 4,0 с");
    tickFor(recorder, recording::kTickMs);
    EXPECT_FALSE(microphone.capturing);
    EXPECT_FALSE(recorder.screen().meter);
    // The meter: still in the silence, full in the word.
    ASSERT_EQ(levels_.size(), 79u);
    EXPECT_EQ(levels_[5], 0);
    EXPECT_EQ(levels_[25], meterValue(8000));

    // Played back at once, from a file of its own in voices/, the word and its margins only.
    const int keptMs = 600 + recording::kMarginBeforeMs + recording::kMarginAfterMs;
    ASSERT_EQ(speech_.said.size(), 1u);
    EXPECT_EQ(speech_.said[0].ms, keptMs);
    ASSERT_EQ(voices().size(), 1u);
    // The file played is the very one in voices/, so the teacher hears what would be kept, not the
    // untrimmed sound.
    EXPECT_EQ(disk_.path("voices/" + voices()[0]), speech_.said[0].what);
    EXPECT_EQ(labels(recorder),
              (std::vector<std::string>{"Оставить", "Записать ещё раз", "Послушать ещё раз", "Отмена"}));
    EXPECT_NE(recorder.screen().text.find("Слушайте"), std::string::npos);
    // One tick beyond the length of the playback: the end of listening is told by the clock, and
    // only then does the text change.
    tickFor(recorder, keptMs + recording::kTickMs);
    EXPECT_EQ(recorder.screen().text.find("Слушайте"), std::string::npos) << recorder.screen().text;
    recorder.press(RecorderButton::Listen);
    EXPECT_EQ(speech_.said.size(), 2u);

    // Keeping hands the bytes over through kept() and removes the played file, so whoever opened
    // the dialog decides where the word goes.
    recorder.press(RecorderButton::Keep);
    ASSERT_TRUE(recorder.finished());
    EXPECT_TRUE(recorder.problem().empty());
    const RecordingCheck check = checkRecording(recorder.kept());
    ASSERT_TRUE(check.ok()) << check.problem;
    EXPECT_EQ(check.channels, 1);
    EXPECT_EQ(check.bitsPerSample, 16);
    EXPECT_EQ(check.samplesPerSecond, kRate);
    EXPECT_EQ(check.durationMs, keptMs);
    // One channel of 16 bits, so two bytes for each sample.
    EXPECT_EQ(check.soundBytes, at(keptMs) * 2);
    EXPECT_TRUE(voices().empty()) << "the file played back is left behind";
}

// Each way the dialog can go after «Запись голоса…», on a microphone that hears a word after 300 ms.
TEST_F(VoiceRecorderTest, StopAgainCancelAndSilence) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> heard;
        // The steps of the case. They capture nothing and get the test as an argument, which is
        // why the fixture's members are public.
        std::function<void(VoiceRecorder&, VoiceRecorderTest&)> act;
        int starts; // the times the microphone was started
        int keptMs; // 0: nothing kept
        // Stopping plays a take by itself, so this counts the takes in which something was heard,
        // with no press of the listen button.
        int playbacks;
    } cases[] = {
        {"stopped by «Стоп» after 1.5 s", quietLoudQuiet(kRate, 300, 400, 3000),
         [](VoiceRecorder& r, VoiceRecorderTest& t) {
             t.tickFor(r, 1500);
             r.press(RecorderButton::Stop);
             r.press(RecorderButton::Keep);
         },
         1, 400 + recording::kMarginBeforeMs + recording::kMarginAfterMs, 1},
        {"recorded again, the second take kept", quietLoudQuiet(kRate, 300, 400, 3000),
         [](VoiceRecorder& r, VoiceRecorderTest& t) {
             t.tickFor(r, 1500);
             r.press(RecorderButton::Stop);
             // The first take's file has to go before the second begins, or it would be left in
             // voices/ when only the later one is kept.
             r.press(RecorderButton::Again);
             EXPECT_TRUE(r.screen().meter);
             EXPECT_TRUE(t.voices().empty());
             t.tickFor(r, 1000);
             r.press(RecorderButton::Stop);
             r.press(RecorderButton::Keep);
         },
         2, 400 + recording::kMarginBeforeMs + recording::kMarginAfterMs, 2},
        {"cancelled while recording", quietLoudQuiet(kRate, 300, 400, 3000),
         [](VoiceRecorder& r, VoiceRecorderTest& t) {
             t.tickFor(r, 1000);
             r.press(RecorderButton::Cancel);
         },
         1, 0, 0},
        {"cancelled after listening", quietLoudQuiet(kRate, 300, 400, 3000),
         [](VoiceRecorder& r, VoiceRecorderTest& t) {
             t.tickFor(r, 1000);
             r.press(RecorderButton::Stop);
             t.tickFor(r, 1000);
             r.press(RecorderButton::Cancel);
         },
         1, 0, 1},
        {"only silence, then given up", std::vector<std::int16_t>(at(5000), 100),
         [](VoiceRecorder& r, VoiceRecorderTest& t) {
             // Longer than the limit, so the recording stops by itself. Samples of 100 are not
             // zero but are below the level, so there is nothing to keep or play and only
             // recording again or cancelling is offered.
             t.tickFor(r, 5000);
             EXPECT_NE(r.screen().text.find("Ничего не записалось"), std::string::npos) << r.screen().text;
             EXPECT_EQ(t.labels(r), (std::vector<std::string>{"Записать ещё раз", "Отмена"}));
             r.press(RecorderButton::Keep); // not offered: does nothing
             EXPECT_FALSE(r.finished());
             r.press(RecorderButton::Cancel);
         },
         1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake speech belongs to the fixture and is shared by the cases, so its list is
        // emptied; microphone and recorder are new for each, with their own counts.
        speech_.said.clear();
        FakeMicrophone microphone(kRate, c.heard);
        VoiceRecorder recorder(disk_, speech_, microphone, "лев");
        ASSERT_TRUE(recorder.start());
        c.act(recorder, *this);
        EXPECT_TRUE(recorder.finished());
        EXPECT_FALSE(microphone.capturing);
        EXPECT_EQ(microphone.starts, c.starts);
        EXPECT_EQ(static_cast<int>(speech_.said.size()), c.playbacks);
        // Whichever way the dialog ended, kept or cancelled, no playback file remains.
        EXPECT_TRUE(voices().empty());
        if (c.keptMs == 0) {
            EXPECT_TRUE(recorder.kept().empty());
        } else {
            EXPECT_EQ(checkRecording(recorder.kept()).durationMs, c.keptMs);
        }
    }
}

TEST_F(VoiceRecorderTest, NoMicrophoneStartsNothingAndOneThatDeliversNothingStopsByTheClock) {
    FakeMicrophone none(0);
    VoiceRecorder without(disk_, speech_, none, "лев");
    EXPECT_FALSE(without.start());
    // With no microphone the recorder is finished at once, so a caller has no dialog to run or
    // close.
    EXPECT_TRUE(without.finished());

    // A microphone that gives no samples: stopped half a second after the four, and nothing heard.
    struct Silent final : AudioSource {
        // Starts as a working microphone would, so start() succeeds and only the missing samples
        // tell the difference.
        int start(int) override { return kRate; }
        std::vector<std::int16_t> take() override { return {}; }
        void stop() override {}
    } mute;
    VoiceRecorder recorder(disk_, speech_, mute, "лев");
    ASSERT_TRUE(recorder.start());
    // The limit normally counts the sound heard, and here none comes, so the clock has to end it.
    // The last of these ticks is one step short of limit plus margin and the meter still shows;
    // the next one reaches it exactly.
    tickFor(recorder, recording::kLimitMs + recording::kClockMarginMs);
    EXPECT_TRUE(recorder.screen().meter);
    tickFor(recorder, recording::kTickMs);
    EXPECT_FALSE(recorder.screen().meter);
    EXPECT_NE(recorder.screen().text.find("Ничего не записалось"), std::string::npos);
}

} // namespace
