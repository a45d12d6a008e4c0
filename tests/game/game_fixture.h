#pragma once
// A game on a recording window in a temporary game folder with a small content set: words
// "w1".."w116", and each subject picture a flat colour whose red value is its word number.
#include "disk_files.h"
#include "fake_speech.h"
#include "game.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "test_bitmap.h"
#include "word_return_setting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vext::test {

using ::testing::HasSubstr;

inline std::string subjectPicture(int word) {
    return flatBitmap(4, 4, {static_cast<std::uint8_t>(word), 100, 200}); // the game never looks at the size
}
// The word whose picture is drawn in a board slot, or 0 for the cover.
inline int wordIn(const RecordingView& view, int k) {
    const Rgb p = firstPixel(view.pictureIn(slot(k)));
    return p.g != 100 ? 0 : p.r;
}

// One game with its own folder; a test that needs several makes several.
class GameWorld {
  public:
    GameWorld() {
        std::string list;
        for (int i = 1; i <= 116; ++i) list += "w" + std::to_string(i) + "\r\n";
        writeFile("Word116.str", list);
        std::filesystem::create_directories(dir.path() / "subjects");
        for (int i = 1; i <= 116; ++i)
            writeFile("subjects/w" + std::to_string(i) + ".bmp", subjectPicture(i));
        writeFile("pz200.bmp", flatBitmap(200, 200, {64, 64, 64}));
        // The rules are tried on the words a test queues, drawn as ever; the tests of the memory of
        // the child's words turn it back on.
        writeFile(kWordReturnSettingFile, formatWordReturnSetting(false));
    }

    std::string path(const std::string& name) const { return files.path(name); }
    std::filesystem::path fsPath(const std::string& name) const { return DiskFiles::fromUtf8(path(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(fsPath(name)); }
    void remove(const std::string& name) { std::filesystem::remove_all(fsPath(name)); }
    void writeFile(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(writeBytes(fsPath(name), bytes)) << name;
    }
    std::string readFile(const std::string& name) const { return readBytes(fsPath(name)); }

    // Starts the game and goes as far as the ready screen of the given level.
    void startAtLevel(int level, const std::string& progress = {}) {
        if (!progress.empty()) writeFile("Ki.txt", progress);
        EXPECT_TRUE(game.start());
        game.girlClicked();
        game.click(swatch(level));
    }
    // Starts a round showing the given words and lets the exposure run out.
    void playToBoard(std::initializer_list<int> words) {
        random.queueWords(words);
        game.startClicked();
        clock.advance(std::int64_t{game.state().exposure} * 1000);
        game.exposureEnded();
    }
    int slotOf(int word) const {
        for (int k = 1; k <= 12; ++k)
            if (game.state().slotWord[static_cast<std::size_t>(k)] == word) return k;
        return 0;
    }
    // A slot whose word was not shown this round.
    int wrongSlot() const {
        for (int k = 1; k <= 12; ++k)
            if (!game.state().shownSet.contains(game.state().slotWord[static_cast<std::size_t>(k)])) return k;
        return 0;
    }

    TempFolder dir;
    DiskFiles files{dir.path()};
    RecordingView view;
    FakeClock clock;
    ScriptedRandom random{7};
    FakeWallClock wallClock;
    FakeSpeech speech;
    Game game{view, clock, random, files, wallClock, speech};
};

class GameTest : public ::testing::Test, public GameWorld {};

} // namespace vext::test
