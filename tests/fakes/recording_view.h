#pragma once
// A window that records what the game does to it, with a clock and a random source a test steers.
// Toolkit-free, so the game's tests run on every system the game does.
#include "chance.h"
#include "clock.h"
#include "test_bitmap.h"
#include "view.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vext::test {

using Strings = std::vector<std::string>;

struct SurfaceRect {
    Rgb pen, brush;
    int x1, y1, x2, y2;
    friend bool operator==(const SurfaceRect&, const SurfaceRect&) = default;
};

// A "decoded" picture: the file's bytes as the game handed them over.
class FakePicture final : public Picture {
  public:
    explicit FakePicture(std::string b) : bytes(std::move(b)) {}
    std::string bytes;
};

class RecordingView : public View {
  public:
    RecordingView() {
        // The window at start: only the two profile pictures are visible; ExitButton is shown by start.
        visible[indexOf(Ctl::GirlPicture)] = true;
        visible[indexOf(Ctl::BoyPicture)] = true;
        enabled.fill(true);
    }

    void setVisible(Ctl c, bool v) override { visible[indexOf(c)] = v; }
    bool isVisible(Ctl c) const override { return visible[indexOf(c)]; }
    void setText(Ctl c, const std::string& t) override { text[indexOf(c)] = t; }
    void setEnabled(Ctl c, bool e) override { enabled[indexOf(c)] = e; }
    void setPressed(Ctl c, bool p) override { pressed[indexOf(c)] = p; }
    PictureRef decodeBitmap(const std::string& bytes, std::string* error) override {
        if (refuseToDecode) {
            *error = "картинка повреждена";
            return nullptr;
        }
        return std::make_shared<FakePicture>(bytes);
    }
    void drawPicture(Ctl c, const Picture& p) override {
        picture[indexOf(c)] = static_cast<const FakePicture&>(p).bytes;
        drawnInto.push_back(c);
    }
    void showWordOver(Ctl c, const std::string& word) override {
        wordOver[indexOf(c)] = word;
        wordsOver.push_back({c, word});
    }
    void setPen(Rgb c) override { pen = c; }
    void setBrush(Rgb c) override { brush = c; }
    void drawRect(int x1, int y1, int x2, int y2) override { rects.push_back({pen, brush, x1, y1, x2, y2}); }
    void frameSlot(Ctl c, bool framed) override { slotFrames.push_back({c, framed}); }
    void preloadSound(const std::string& f) override { preloaded.push_back(f); }
    void playSound(const std::string& f) override { sounds.push_back(f); }
    bool ask(const std::string& q, Answer byDefault) override {
        questions.push_back(q);
        defaults.push_back(byDefault);
        if (duringAsk) duringAsk();
        const bool a = answers.empty() ? answer : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    void showError(const std::string& m) override { errors.push_back(m); }
    void startExposureTimer(int ms) override { exposureTimerMs = ms; }
    void stopExposureTimer() override { exposureTimerMs = -1; }
    int exposureLeadMs() const override { return 0; } // the timer fires when the exposure is due
    void close() override { closed = true; }
    // A medallion's picture, named so that a test sees whose it is.
    PictureRef medallionPicture(Ctl c) override {
        return std::make_shared<FakePicture>(c == Ctl::GirlPicture ? "the girl's medallion"
                                                                   : "the boy's medallion");
    }
    void showClass(const std::vector<ClassCell>& cells) override { classShown.push_back(cells); }
    void showChildInPlay(const ClassCell& child) override { childInPlay = child; }

    bool shown(Ctl c) const { return visible[indexOf(c)]; }
    bool isEnabled(Ctl c) const { return enabled[indexOf(c)]; }
    bool isPressed(Ctl c) const { return pressed[indexOf(c)]; }
    const std::string& textOf(Ctl c) const { return text[indexOf(c)]; }
    const std::string& pictureIn(Ctl c) const { return picture[indexOf(c)]; }
    const std::string& wordOverOf(Ctl c) const { return wordOver[indexOf(c)]; }
    // Every control now visible, in declaration order.
    std::vector<Ctl> visibleControls() const {
        std::vector<Ctl> v;
        for (int i = 0; i < kControlCount; ++i)
            if (visible[i]) v.push_back(static_cast<Ctl>(i));
        return v;
    }

    std::array<bool, kControlCount> visible{};
    std::array<bool, kControlCount> enabled{};
    std::array<bool, kControlCount> pressed{};
    std::array<std::string, kControlCount> text{};
    std::array<std::string, kControlCount> picture{};
    std::vector<Ctl> drawnInto;
    std::array<std::string, kControlCount> wordOver{}; // the word written over each board slot now
    struct WordOver {
        Ctl slot;
        std::string word; // empty: taken away
        friend bool operator==(const WordOver&, const WordOver&) = default;
    };
    std::vector<WordOver> wordsOver; // each word written over a slot or taken away, in turn
    Rgb pen = colour::black;
    Rgb brush = colour::green;
    std::vector<SurfaceRect> rects;
    struct SlotFrame {
        Ctl slot;
        bool framed; // false: taken away
        friend bool operator==(const SlotFrame&, const SlotFrame&) = default;
    };
    std::vector<SlotFrame> slotFrames; // each frame around a board slot drawn or taken away, in turn
    Strings preloaded;
    Strings sounds;
    Strings questions;
    std::vector<Answer> defaults; // the default answer of each question, in turn
    Strings errors;
    bool answer = true;              // what ask() answers once answers is used up
    std::deque<bool> answers;        // answers to the next questions, in turn
    std::function<void()> duringAsk; // runs while the question is open (timer ticks, say)
    int exposureTimerMs = -1;        // pending exposure timer, -1 for none
    bool closed = false;
    std::vector<std::vector<ClassCell>> classShown; // each class grid shown, in turn (empty: taken away)
    ClassCell childInPlay;                          // the child shown in play now; no name for none
    bool refuseToDecode = false;                    // as a window that cannot decode a bitmap
};

class FakeClock : public Clock {
  public:
    std::int64_t nowMs() const override { return now; }
    void advance(std::int64_t ms) { now += ms; }
    std::int64_t now = 1'000'000;
};

// A wall clock that stands still until a test moves it; each reading is a minute after the one
// before, so that rounds played in one test have times of their own.
class FakeWallClock : public WallClock {
  public:
    LocalTime now() const override {
        LocalTime t = next;
        next.minute = (next.minute + 1) % 60;
        return t;
    }
    mutable LocalTime next{2024, 3, 5, 17, 40, 9, 180};
};

// Gives the queued numbers first (each must be below n), then falls back to a seeded generator.
class ScriptedRandom : public Random {
  public:
    explicit ScriptedRandom(std::uint32_t seed = 1) : fallback(seed) {}
    int below(int n) override {
        if (!queue.empty()) {
            const int v = queue.front();
            queue.pop_front();
            return v % n;
        }
        return fallback.below(n);
    }
    // Queues word numbers (1-based) to be drawn next.
    void queueWords(std::initializer_list<int> words) {
        for (int w : words) queue.push_back(w - 1);
    }
    std::deque<int> queue;
    SeededRandom fallback;
};

} // namespace vext::test
