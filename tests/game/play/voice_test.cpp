// Hearing the words: the voice each word is said with, the order the round's words are said in and
// its stop, and the setting's file (the recording's own checks: formats/recording_test.cpp).
#include "game_fixture.h"
#include "reasons.h"
#include "wav_fixture.h"

#include <filesystem>

#ifdef __unix__
#include <sys/stat.h>
#endif

using namespace vext;
using namespace vext::test;

namespace {

// Gives the tests short ways to play a round, move time on and read what stands on the board. The
// course of the words is driven from here: tick starts the first, and finish or a later tick
// brings the next.
class Voices : public GameTest {
  protected:
    // Plays a round of level 3 with the words 10, 20, 30, with one wrong click when miss.
    void playRound(bool miss) {
        // The wrong click has to come before the last word, since finding all three ends the
        // round.
        playToBoard({10, 20, 30});
        if (miss) game.slotClicked(wrongSlot());
        for (int word : {10, 20, 30}) game.slotClicked(slotOf(word));
    }
    // The one-second tick goes on until the words begin.
    void tick() {
        clock.advance(1000);
        game.secondTick();
    }
    // Reports the end of whatever was said last, by its ticket. Something must have been said
    // already, as back() on an empty list is undefined.
    void finish() { game.voiceFinished(speech.said.back().ticket); }
    // The slot framed by the last frame drawn, 0 when the last one was taken away or none was drawn.
    int markedSlot() const {
        // A slot's number comes from its distance to Slot1, which relies on the slots standing
        // next to each other in Ctl; adding 1 keeps 0 free for no mark.
        if (view.slotFrames.empty() || !view.slotFrames.back().framed) return 0;
        return indexOf(view.slotFrames.back().slot) - indexOf(Ctl::Slot1) + 1;
    }
    // The words written over the board now, with their slots.
    std::vector<RecordingView::WordOver> wordsOverNow() const {
        std::vector<RecordingView::WordOver> now;
        for (int k = 1; k <= 12; ++k)
            if (!view.wordOverOf(slot(k)).empty()) now.push_back({slot(k), view.wordOverOf(slot(k))});
        return now;
    }
    using Over = std::vector<RecordingView::WordOver>;
};

// chooseVoice takes a usable recording first, then the computer's voice, then nothing. A bad
// recording is no dead end: with a voice the choice falls to System, without one to None. The pipe
// is there because a plain open for reading waits for a writer, and here there is none.
TEST_F(Voices, EachWordIsSaidFromTheFirstSourceThereIs) {
    const std::string good = wav();
    struct Case {
        const char* what;
        std::function<void(GameWorld&)> recording; // puts voices/w5.wav in place (or not)
        std::string systemVoice;
        VoiceSourceKind expected;
    } cases[] = {
        {"recording and voice", [&](GameWorld& g) { g.writeFile("voices/w5.wav", good); }, "ru",
         VoiceSourceKind::Recording},
        {"recording alone", [&](GameWorld& g) { g.writeFile("voices/w5.wav", good); }, "",
         VoiceSourceKind::Recording},
        {"voice alone", [](GameWorld&) {}, "ru", VoiceSourceKind::System},
        {"nothing", [](GameWorld&) {}, "", VoiceSourceKind::None},
        {"not a WAV", [](GameWorld& g) { g.writeFile("voices/w5.wav", "RIFF"); }, "ru",
         VoiceSourceKind::System},
        {"cut short", [&](GameWorld& g) { g.writeFile("voices/w5.wav", good.substr(0, 60)); }, "",
         VoiceSourceKind::None},
        {"a folder", [](GameWorld& g) { std::filesystem::create_directories(g.fsPath("voices/w5.wav")); },
         "ru", VoiceSourceKind::System},
#ifdef __unix__
        {"a pipe", [](GameWorld& g) { ::mkfifo(g.fsPath("voices/w5.wav").c_str(), 0600); }, "ru",
         VoiceSourceKind::System},
        {"2 GB",
         [&](GameWorld& g) {
             g.writeFile("voices/w5.wav", good);
             std::filesystem::resize_file(g.fsPath("voices/w5.wav"), std::uintmax_t{2} << 30);
         },
         "", VoiceSourceKind::None},
#endif
    };
    for (const Case& c : cases) {
        GameWorld world;
        std::filesystem::create_directories(world.fsPath("voices"));
        c.recording(world);
        world.speech.voice = c.systemVoice;
        const VoiceSource source = chooseVoice(world.files, world.speech, "w5");
        EXPECT_EQ(source.kind, c.expected) << c.what;
        if (source.kind == VoiceSourceKind::Recording) {
            EXPECT_EQ(source.file, "voices/w5.wav");
            EXPECT_EQ(source.durationMs, 500);
        }
        // A recording that is there and passed over is named for the grown-ups' window.
        if (c.expected != VoiceSourceKind::Recording && world.exists("voices/w5.wav")) {
            EXPECT_THAT(source.problem, HasSubstr(shownPath("voices/w5.wav"))) << c.what;
        }
    }
    EXPECT_EQ(chooseVoice(files, speech, "a/b").kind, VoiceSourceKind::None); // no file name, no recording
}

// The computer's voice says w10 and w30 and the recording says w20, so both sources are used in
// one round. The words start a tick after the last click; from then on each finish takes away one
// word and its frame and begins the next in the same call.
TEST_F(Voices, AfterAMissTheWordsAreSaidInOrderEachWhileItsPictureIsMarked) {
    speech.voice = "ru";
    std::filesystem::create_directories(fsPath("voices"));
    writeFile("voices/w20.wav", wav());
    startAtLevel(3);
    playRound(true);
    EXPECT_TRUE(speech.said.empty()) << "the last drum is heard first";
    game.secondTick(); // the round has only just ended
    EXPECT_TRUE(speech.said.empty());

    EXPECT_TRUE(view.wordsOver.empty());

    tick();
    EXPECT_EQ(speech.what(), Strings({"w10"}));
    EXPECT_EQ(markedSlot(), slotOf(10));
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(10)), "w10"}}));
    game.voiceFinished(speech.said.back().ticket + 1); // not what is being said
    EXPECT_EQ(speech.said.size(), 1u);
    finish();
    // The ticket is compared with itself, so only the file and its 500 ms are checked here.
    EXPECT_EQ(speech.said.back(), (FakeSpeech::Said{path("voices/w20.wav"), 500, speech.said.back().ticket}));
    EXPECT_EQ(markedSlot(), slotOf(20));
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(20)), "w20"}}));
    finish();
    EXPECT_EQ(speech.what(), Strings({"w10", path("voices/w20.wav"), "w30"}));
    EXPECT_EQ(markedSlot(), slotOf(30));
    const int last = speech.said.back().ticket;
    finish();
    EXPECT_EQ(markedSlot(), 0);
    EXPECT_EQ(wordsOverNow(), Over{});
    // A second report with the last ticket, and a further tick, must not begin the words again.
    game.voiceFinished(last);
    tick();
    EXPECT_EQ(speech.said.size(), 3u) << "each word once";
    // Each word came and went in turn, and only over a picture already picked: none that still
    // takes a click is written on.
    EXPECT_EQ(view.wordsOver, (Over{{slot(slotOf(10)), "w10"},
                                    {slot(slotOf(10)), ""},
                                    {slot(slotOf(20)), "w20"},
                                    {slot(slotOf(20)), ""},
                                    {slot(slotOf(30)), "w30"},
                                    {slot(slotOf(30)), ""}}));
    for (int word : {10, 20, 30}) EXPECT_FALSE(view.isEnabled(slot(slotOf(word))));
    // The game's own sounds were not touched.
    EXPECT_EQ(speech.stops, 0);
}

// Two rules move the words on: a silent word goes at the first tick after kWordShownWithoutVoiceMs
// has passed, a spoken one when its end is reported. Here w10 and w30 are silent and w20 is a
// recording, so the sequence crosses from one rule to the other both ways.
TEST_F(Voices, AWordWithoutAVoiceIsShownForAFixedTimeThenTheNext) {
    std::filesystem::create_directories(fsPath("voices"));
    writeFile("voices/w20.wav", wav()); // the computer has no voice: w10 and w30 have none
    startAtLevel(3);
    playRound(true);
    tick();
    EXPECT_TRUE(speech.said.empty());
    EXPECT_EQ(markedSlot(), slotOf(10));
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(10)), "w10"}}));
    clock.advance(kWordShownWithoutVoiceMs - 1);
    game.secondTick();
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(10)), "w10"}})) << "not yet its time";
    clock.advance(1);
    game.secondTick();
    EXPECT_EQ(speech.what(), Strings({path("voices/w20.wav")}));
    EXPECT_EQ(markedSlot(), slotOf(20));
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(20)), "w20"}}));
    finish(); // the recording's end brings the last word at once
    EXPECT_EQ(markedSlot(), slotOf(30));
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(30)), "w30"}}));
    // The ticket belongs to w20, which is over; w30 is silent and has only the clock to end it.
    game.voiceFinished(speech.said.back().ticket); // a late end of the recording ends nothing else
    EXPECT_EQ(wordsOverNow(), (Over{{slot(slotOf(30)), "w30"}}));
    clock.advance(kWordShownWithoutVoiceMs);
    game.secondTick();
    EXPECT_EQ(markedSlot(), 0);
    EXPECT_EQ(wordsOverNow(), Over{});
    tick();
    EXPECT_EQ(view.wordsOver.size(), 6u) << "each word once";
    EXPECT_EQ(speech.said.size(), 1u);
    EXPECT_EQ(speech.stops, 0);
}

// The click itself must clear the word, take the frame away and silence the voice, and leave
// nothing that a later ticket or tick could carry on.
TEST(VoicesStop, NextOrAnotherPlayerTakesTheWordAwayAtOnceAndALateEndChangesNothing) {
    struct Case {
        const char* what;
        std::string systemVoice; // empty: the word is shown without a voice
        Ctl stop;
    } cases[] = {
        {"«Далее» while a word is said", "ru", Ctl::NextPicture},
        {"«Далее» while a word is shown without a voice", "", Ctl::NextPicture},
        {"another player", "ru", Ctl::ChangePlayerButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w;
        w.speech.voice = c.systemVoice;
        w.startAtLevel(3);
        w.playToBoard({10, 20, 30});
        w.game.slotClicked(w.wrongSlot());
        for (int word : {10, 20, 30}) w.game.slotClicked(w.slotOf(word));
        w.clock.advance(1000);
        w.game.secondTick();
        const Ctl first = slot(w.slotOf(10));
        ASSERT_EQ(w.view.wordOverOf(first), "w10");
        // Counted before the click, so slotFrames[frames] is the first frame the click draws.
        const std::size_t frames = w.view.slotFrames.size();
        w.game.click(c.stop);
        EXPECT_EQ(w.view.wordOverOf(first), "");
        ASSERT_GT(w.view.slotFrames.size(), frames);
        EXPECT_EQ(w.view.slotFrames[frames], (RecordingView::SlotFrame{first, false}))
            << "the frame goes with the word";
        // The voice is stopped only where one is at work: a word shown in silence leaves the count
        // at 0.
        EXPECT_EQ(w.speech.stops, c.systemVoice.empty() ? 0 : 1);
        // This report would have begun w20 had the click not ended the sequence.
        if (!w.speech.said.empty()) w.game.voiceFinished(w.speech.said.back().ticket);
        for (int t = 0; t < 3; ++t) {
            w.clock.advance(1000);
            w.game.secondTick();
        }
        EXPECT_EQ(w.speech.said.size(), c.systemVoice.empty() ? 0u : 1u);
        EXPECT_EQ(w.view.wordsOver.size(), 2u) << "the word came and went, and nothing after";
        if (c.stop == Ctl::NextPicture) { // the next round is played as ever
            w.playToBoard({40, 50, 60});
            EXPECT_TRUE(w.view.shown(slot(1)));
        }
    }
}

TEST_F(Voices, AVoiceThatNeverEndsIsGivenUpOnAndTheRoundGoesOn) {
    speech.voice = "ru";
    startAtLevel(3);
    playRound(true);
    tick();
    // The loop makes one tick more than the whole seconds in kVoiceGiveUpMs, so the time passed is
    // over the limit by a second at most. That is enough to give up on w10 once and begin w20, but
    // not to give up on w20 as well.
    for (int t = 0; t * 1000 <= kVoiceGiveUpMs; ++t) tick();
    EXPECT_EQ(speech.what(), Strings({"w10", "w20"}));
    EXPECT_EQ(speech.stops, 1);
    EXPECT_EQ(markedSlot(), slotOf(20));
}

// With no file the words are heard after a miss and not after a faultless round. A leading byte
// order mark or a missing line end does not change what is read, and «никогда» silences even a
// round with a miss.
TEST_F(Voices, TheSettingSaysWhichRoundsAreHeard) {
    speech.voice = "ru";
    struct Case {
        const char* setting; // the file's bytes; nullptr: no file
        bool miss;
        bool heard;
    } cases[] = {
        {nullptr, true, true},
        {nullptr, false, false},
        {"после ошибки\r\n", false, false},
        {"после каждого раунда\r\n", false, true},
        {"\xEF\xBB\xBFпосле каждого раунда", false, true},
        {"никогда\n", true, false},
        {"всегда", true, true}, // not a choice: the default
    };
    for (const Case& c : cases) {
        GameWorld world;
        world.speech.voice = "ru";
        if (c.setting) world.writeFile(kVoiceSettingFile, c.setting);
        world.startAtLevel(1);
        world.playToBoard({10});
        if (c.miss) world.game.slotClicked(world.wrongSlot());
        world.game.slotClicked(world.slotOf(10));
        // The first word would begin one second after the last click, so silence at this tick
        // means the round is not to be heard.
        world.clock.advance(1000);
        world.game.secondTick();
        EXPECT_EQ(!world.speech.said.empty(), c.heard) << (c.setting ? c.setting : "no file") << c.miss;
        EXPECT_EQ(!world.view.wordsOver.empty(), c.heard) << "the word is shown when it is said";
        EXPECT_TRUE(world.view.shown(Ctl::NextPicture));
    }
}

// Saves each choice and reads it back, with Never last, so its exact bytes can be checked after
// the loop.
TEST_F(Voices, TheSettingIsStoredExactlyAndABrokenOneIsNamed) {
    for (SayWords when : {SayWords::AfterMiss, SayWords::EveryRound, SayWords::Never}) {
        EXPECT_EQ(saveVoiceSetting(files, when), "");
        EXPECT_EQ(readFile(kVoiceSettingFile), formatVoiceSetting(when));
        const VoiceSetting read = readVoiceSetting(files);
        EXPECT_EQ(read.when, when);
        EXPECT_EQ(read.problem, "");
    }
    EXPECT_EQ(readFile(kVoiceSettingFile), "никогда\r\n");
    std::error_code e;
    // Another name containing «Озвучка» would be a leftover of the saving, such as a temporary
    // file.
    for (const Files::Entry& entry : files.list("", e))
        EXPECT_TRUE(entry.name == kVoiceSettingFile || entry.name.find("Озвучка") == std::string::npos)
            << "left beside: " << entry.name;

    // An unknown word falls back to AfterMiss, but the problem is still told, so a mistyped
    // setting does not pass unnoticed.
    writeFile(kVoiceSettingFile, "иногда");
    const VoiceSetting broken = readVoiceSetting(files);
    EXPECT_EQ(broken.when, SayWords::AfterMiss);
    EXPECT_THAT(broken.problem, HasSubstr(kVoiceSettingFile));
    remove(kVoiceSettingFile);
    // A folder in the file's place can be neither read nor written as a file, so reading and
    // saving each have to name it.
    std::filesystem::create_directories(fsPath(kVoiceSettingFile));
    EXPECT_THAT(readVoiceSetting(files).problem, HasSubstr(kVoiceSettingFile));
    EXPECT_THAT(saveVoiceSetting(files, SayWords::Never), HasSubstr(kVoiceSettingFile));
}

} // namespace
