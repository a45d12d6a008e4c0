#pragma once
// The game state and every event the window hands to the game.
#include "chance.h"
#include "class_list_file.h"
#include "clock.h"
#include "events.h"
#include "files.h"
#include "numberset.h"
#include "round_history.h"
#include "round_voice.h"
#include "view.h"
#include "word_memory.h"
#include "wordlist.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vext {

inline constexpr int kMaxWords = 135;
inline const std::string kCoverFile = "pz200.bmp";
inline const std::string kDrumSound = "Sounds/Drum1.wav";
inline const std::string kBoingSound = "Sounds/Boing.wav";
inline const std::string kFanfareSound = "Sounds/Drum2.wav";
inline const std::string kExitQuestion = "Вы действительно хотите выйти?";
inline const std::string kLeaveUnsavedQuestion = "Прогресс не сохранён. Выйти без сохранения?";
inline const std::string kTurnUnsavedQuestion = "Прогресс не сохранён. Сменить игрока без сохранения?";
// Said when the word list is missing from a folder the system unpacked the program alone into.
inline constexpr std::string_view kUnpackFirst =
    "Похоже, игра запущена прямо из архива: сначала распакуйте весь архив («Извлечь всё»), затем "
    "запустите PVext.exe из распакованной папки.";

// Arrays are numbered from 1, as the game counts words, slots and stickers; entry 0 is unused.
struct GameState {
    std::array<std::string, kMaxWords + 1> words{}; // UTF-8
    std::array<std::uint8_t, 33> shown{};
    std::array<std::uint8_t, 33> slotWord{};
    std::array<std::uint8_t, 33> board{};
    std::array<bool, 33> stars{};
    std::uint8_t level = 0;
    std::uint16_t exposure = 6;
    std::int64_t wordsShownAtMs = 0; // monotonic reading (ms) at which the round's words appeared
    std::string wordsText;
    PictureRef cover;
    NumberSet shownSet;
    NumberSet openSlots;
    std::int32_t score = 0;
    std::uint8_t hits = 0;
    std::uint8_t misses = 0;
    // Of the round's words (places 1..level), those whose picture was found after a wrong click.
    std::array<bool, 6> foundAfterMiss{};
    std::uint8_t barX = 50;
    std::uint8_t profile = 0;
    bool autoPace = false;         // «Авто» is pressed: the game sets each round's exposure
    std::uint8_t faultlessRun = 0; // of the automatic pace: faultless rounds since its last step
    std::uint8_t child = 0; // a class: the chosen child, from 1 in the order of the grid; 0 for none (and
                            // for a home player beside the class, who has Profile)
};

class Game final : public GameEvents {
  public:
    // Files are read from and written to the game folder behind files (the working directory on
    // Linux, the program's folder on Windows); wallClock dates the rounds in the players' histories.
    // speech says the round's words after a miss (none: they are not said).
    Game(View& view, Clock& clock, Random& random, Files& files, WallClock& wallClock,
         Speech& speech = noSpeech());

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // Start-up: false when the word list or the cover could not be loaded (one error box was shown).
    bool start();

    // Every event a front-end delivers (events.h says each).
    void click(Ctl c) override;
    void closeRequested() override;

    void exitClicked();
    void girlClicked();
    void boyClicked();
    void level1Clicked();
    void level2Clicked();
    void level3Clicked();
    void level4Clicked();
    void level5Clicked();
    void exposure1Clicked();
    void exposure2Clicked();
    void exposure3Clicked();
    void exposure4Clicked();
    void exposure5Clicked();
    void exposure6Clicked();
    void autoClicked();
    void nextClicked();
    void startClicked();
    void secondTick() override;
    void exposureEnded() override;
    void slotClicked(int k); // slot1Clicked..slot12Clicked
    void cardClicked();
    void childClick(int k) override;
    // «Сменить игрока»: saves the current player's progress as leaving does, then shows the choice
    // of player again (the class, or the girl and the boy).
    void changePlayerClicked();
    void voiceFinished(int ticket) override;

  private:
    template <typename F> void guarded(F&& body);
    void chooseProfile(int index);
    void choosePlayer(const std::string& progressFile, std::uint16_t defaultExposure);
    void findHomeBeside();
    void showClassGrid();
    void backToChoiceOfPlayer();
    std::string saveProgress();
    std::string copyName(const std::string& name);
    void chooseLevel(int level);
    void chooseExposure(int button);
    void showExposureInForce();
    void followThePace();
    void drawProgressFrame();
    void leaveLevelChoice();
    void showWordsBox(int n);
    void hideWordsBox(int n);
    std::int64_t exposureLeftMs() const;
    PictureRef loadBitmap(const std::string& name, std::string* reason);
    bool prepareBoard(std::string* problem);
    void showBoard();
    void countHit(int level);
    void coverOpenSlots();
    std::string scoreText() const;
    void awardStar();
    void showStars();
    void checkFolderTakesSaves();
    void sayRoundWords();
    void MarkSlot(int k, bool marked, const std::string& word);
    void rememberWordsOf(const std::string& progressFile);
    void chooseRoundWords();
    void rememberRound(int today);

    View& view_;
    Clock& clock_;
    Random& random_;
    Files& files_;
    WallClock& wallClock_;
    History history_;
    // The chosen player's words as the history has them, and each round settled since.
    WordMemory words_;
    bool wordsReturn_ = true; // «Трудные слова возвращаются», as read at the player's choice
    RoundVoice voice_;
    // By progress file: where the bytes of a progress file that could not be read go before the
    // first save over it; none when there is nothing to keep.
    std::map<std::string, std::string> keepBeforeSaving_;
    std::string player_;          // the chosen player's progress file; empty before the choice
    std::vector<Child> class_;    // the class, as the grid shows it; empty at home
    std::vector<int> homeBeside_; // the home players (in players()) with progress, after class_
    std::vector<ClassCell>
        classCells_; // each child of class_, then each of homeBeside_, as the grid shows them
    bool classMode_ = false;
    bool gridShown_ = false;      // the class is on the start screen, taking a child's click
    bool folderChecked_ = false;  // whether the folder was tried for a new file (once, at a choice)
    bool unsaveableTold_ = false; // the player was told that the folder takes no saves
    bool paceStored_ = false;     // «Авто» as the player's pace file holds it (off: no file)
    bool hintShown_ = false;      // the next level's bar is up as a hint, between rounds
    GameState s_;
    std::array<bool, 13> slotEnabled_ = {
        false, true, true, true, true, true, true,
        true,  true, true, true, true, true}; // a picked slot takes no more clicks
};

} // namespace vext
