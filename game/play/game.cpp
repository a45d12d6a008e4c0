#include "game.h"
#include "bitmap_check.h"
#include "board.h"
#include "pace.h"
#include "players.h"
#include "progress.h"
#include "reasons.h"
#include "remembered_words.h"
#include "subject_file.h"
#include "text.h"
#include "word_return_setting.h"
#include "wordlist.h"

#include <algorithm>
#include <limits>

namespace vext {

namespace {

// An I/O or picture problem: it stops the handler it happens in, and the player is told once.
struct GameError {
    std::string message;
};

// The players' pictures on the start screen, in the order of players(): the girl's, the boy's.
constexpr Ctl kPlayerPictures[] = {Ctl::GirlPicture, Ctl::BoyPicture};

// A progress file holds two short numbers; anything longer is not one.
constexpr std::size_t kProgressReadLimit = 4096;
// The largest picture the game will read (a 10000 × 10000 bitmap of 32 bits is 400 MB: far beyond
// any picture of the game; 200 × 200 takes 120 KB at most).
constexpr std::size_t kPictureReadLimit = 64u << 20;

constexpr std::int32_t kMaxExposure = 65535;
constexpr int kStickerPictures = 28;
constexpr int kCongratulation = 29;

int wordRangeTop(int level) {
    return lastWordOfLevel(level);
}

} // namespace

Game::Game(View& view, Clock& clock, Random& random, Files& files, WallClock& wallClock, Speech& speech)
    : view_(view), clock_(clock), random_(random), files_(files), wallClock_(wallClock), history_(files),
      voice_(files, speech, clock) {}

template <typename F> void Game::guarded(F&& body) {
    try {
        body();
    } catch (const GameError& e) {
        view_.showError(e.message);
    }
}

// ---- Start-up -------------------------------------------------------------------------------

bool Game::start() {
    bool ok = false;
    guarded([&] {
        view_.setVisible(Ctl::ExitButton, true);

        const FileRead list = files_.read(kWordListFile, kWordListReadLimit);
        if (list.error) {
            // Where the game looked is half the answer; a program run from inside an archive finds
            // nothing beside it, and the parent's way out is to unpack the archive.
            std::string problem =
                fileProblem(kWordListFile, "не удаётся прочитать список слов в папке «" + files_.folder() +
                                               "» (" + reasonText(list.error) + ")");
            if (list.error == std::errc::no_such_file_or_directory && files_.insideArchive())
                problem += " " + std::string(kUnpackFirst);
            throw GameError{problem};
        }
        const WordList words = parseWordList(list.bytes);
        // From the third level on, rounds draw from words 1..115: a shorter list plays none.
        if (words.lines < kLastShownWord)
            throw GameError{fileProblem(kWordListFile,
                                        "в списке " + text::counted(words.lines, "слово", "слова", "слов") +
                                            ", а игре нужно не меньше " + std::to_string(kLastShownWord) +
                                            " (по слову в строке)")};
        std::copy(words.words.begin(), words.words.end(), s_.words.begin());

        s_.exposure = 6;
        s_.score = 0;
        s_.hits = 0;
        s_.misses = 0;
        s_.foundAfterMiss = {};
        s_.barX = 50;

        std::string reason;
        s_.cover = loadBitmap(kCoverFile, &reason);
        if (!s_.cover) throw GameError{fileProblem(kCoverFile, reason)};

        s_.profile = 0;
        for (const std::string& sound : {kDrumSound, kBoingSound, kFanfareSound})
            view_.preloadSound(files_.path(sound));
        ok = true;

        // A class made in the grown-ups' window takes the place of the girl and the boy; those of
        // them who have played here stay, after the children.
        const ClassRead theClass = readClassList(files_);
        if (theClass.isClass()) {
            classMode_ = true;
            class_ = theClass.children;
            findHomeBeside();
            view_.setVisible(Ctl::GirlPicture, false);
            view_.setVisible(Ctl::BoyPicture, false);
            showClassGrid();
        }
        if (!theClass.problem.empty()) throw GameError{theClass.problem};
    });
    return ok;
}

// The home players with progress or history in the folder: beside a class nothing else shows them.
void Game::findHomeBeside() {
    homeBeside_.clear();
    for (std::size_t i = 0; i < players().size(); ++i)
        if (hasPlayed(files_, players()[i])) homeBeside_.push_back(static_cast<int>(i));
}

// The class on the start screen; a picture that cannot be read leaves its child's name alone.
void Game::showClassGrid() {
    classCells_.clear();
    for (const Child& child : class_) {
        std::string reason;
        classCells_.push_back({child.name, loadBitmap(childPictureFile(child.picture), &reason)});
    }
    for (int index : homeBeside_)
        classCells_.push_back({players()[static_cast<std::size_t>(index)].shownName,
                               view_.medallionPicture(kPlayerPictures[index])});
    view_.showClass(classCells_);
    gridShown_ = true;
}

// The picture in a BMP file of the game folder; null with the reason when it is missing,
// unreadable, not a bitmap or not whole.
PictureRef Game::loadBitmap(const std::string& name, std::string* reason) {
    const FileRead file = files_.read(name, kPictureReadLimit);
    if (file.error) {
        *reason = reasonText(file.error);
        return nullptr;
    }
    if (file.truncated) {
        *reason = "картинка слишком велика";
        return nullptr;
    }
    if (std::string problem = checkBitmap(file.bytes); !problem.empty()) {
        *reason = std::move(problem);
        return nullptr;
    }
    PictureRef picture = view_.decodeBitmap(file.bytes, reason);
    if (!picture && reason->empty()) *reason = "картинка не читается";
    return picture;
}

// ---- Events ----------------------------------------------------------------------------------

void Game::click(Ctl c) {
    switch (c) {
    case Ctl::ExitButton:
        return exitClicked();
    case Ctl::GirlPicture:
        return girlClicked();
    case Ctl::BoyPicture:
        return boyClicked();
    case Ctl::LevelSwatch1:
        return level1Clicked();
    case Ctl::LevelSwatch2:
        return level2Clicked();
    case Ctl::LevelSwatch3:
        return level3Clicked();
    case Ctl::LevelSwatch4:
        return level4Clicked();
    case Ctl::LevelSwatch5:
        return level5Clicked();
    case Ctl::ExposureButton1:
        return exposure1Clicked();
    case Ctl::ExposureButton2:
        return exposure2Clicked();
    case Ctl::ExposureButton3:
        return exposure3Clicked();
    case Ctl::ExposureButton4:
        return exposure4Clicked();
    case Ctl::ExposureButton5:
        return exposure5Clicked();
    case Ctl::ExposureButton6:
        return exposure6Clicked();
    case Ctl::AutoButton:
        return autoClicked();
    case Ctl::StartPicture:
        return startClicked();
    case Ctl::NextPicture:
        return nextClicked();
    case Ctl::CardPicture:
        return cardClicked();
    case Ctl::ChangePlayerButton:
        return changePlayerClicked();
    default:
        if (indexOf(c) >= indexOf(Ctl::Slot1) && indexOf(c) <= indexOf(Ctl::Slot12))
            slotClicked(indexOf(c) - indexOf(Ctl::Slot1) + 1);
        return; // the word boxes, the labels and the stickers have no click of their own
    }
}

void Game::closeRequested() {
    exitClicked();
}

// ---- Profiles and leaving -------------------------------------------------------------------

void Game::girlClicked() {
    guarded([&] { chooseProfile(0); });
}
void Game::boyClicked() {
    guarded([&] { chooseProfile(1); });
}

void Game::chooseProfile(int index) {
    if (classMode_) return;
    const Player& player = players()[static_cast<std::size_t>(index)];
    s_.profile = static_cast<std::uint8_t>(index + 1);
    choosePlayer(player.progressFile, player.defaultExposure);
    view_.setVisible(kPlayerPictures[1 - index], false);
}

void Game::childClick(int k) {
    guarded([&] {
        if (!classMode_ || !gridShown_ || k < 1 || k > static_cast<int>(classCells_.size())) return;
        // A progress file that cannot be read leaves the class up, as the two pictures stay at home.
        if (k <= static_cast<int>(class_.size())) {
            s_.child = static_cast<std::uint8_t>(k);
            choosePlayer(childProgressFile(class_[static_cast<std::size_t>(k - 1)].name), 6);
        } else {
            const int index = homeBeside_[static_cast<std::size_t>(k) - class_.size() - 1];
            const Player& player = players()[static_cast<std::size_t>(index)];
            s_.profile = static_cast<std::uint8_t>(index + 1);
            choosePlayer(player.progressFile, player.defaultExposure);
        }
        gridShown_ = false;
        view_.showClass({});
        // The grid goes, the chosen child stays in sight: a child who tapped a neighbour's picture
        // is seen playing into the neighbour's record.
        view_.showChildInPlay(classCells_[static_cast<std::size_t>(k - 1)]);
    });
}

void Game::choosePlayer(const std::string& progressFile, std::uint16_t defaultExposure) {
    player_ = progressFile;
    // A pace file that cannot be read leaves the pace to the buttons, as without one.
    const FileRead pace = files_.read(paceFileOf(progressFile), kProgressReadLimit);
    s_.autoPace = paceStored_ = !pace.error && automaticIn(pace.bytes);
    s_.faultlessRun = 0;
    const FileRead file = files_.read(progressFile, kProgressReadLimit);
    if (file.error == std::errc::no_such_file_or_directory) {
        // No saved progress yet: a new player.
        s_.score = 0;
        s_.exposure = defaultExposure;
    } else if (file.error) {
        // A file that is there but cannot be opened (a folder, no access) is not taken for a new
        // player: the score it may hold would be saved over. Nothing is chosen, so nothing is saved.
        s_.profile = 0;
        s_.child = 0;
        player_.clear();
        throw GameError{fileProblem(progressFile, "счёт не прочитан (" + reasonText(file.error) + ")")};
    } else {
        const ProgressRead read = parseProgress(file.bytes);
        std::string problem = read.error;
        if (read.score) s_.score = *read.score;
        // An exposure the game cannot hold is as bad as any other broken number, not wrapped.
        if (read.exposure && (*read.exposure < 0 || *read.exposure > kMaxExposure))
            problem = "выдержка «" + std::to_string(*read.exposure) + "» не годится: нужно от 1 до " +
                      std::to_string(kMaxExposure) + " секунд";
        else if (read.exposure)
            s_.exposure = static_cast<std::uint16_t>(*read.exposure);
        if (!problem.empty()) {
            // What a parent could still mend by hand is never lost: before the first save over
            // the file, its bytes are kept beside it.
            std::string& copy = keepBeforeSaving_[progressFile];
            if (copy.empty()) copy = copyName(progressFile);
            throw GameError{fileProblem(progressFile, "счёт не прочитан: " + problem) +
                            " Прежний файл останется рядом под именем «" + shownPath(copy) + "»."};
        }
    }
    if (s_.exposure == 0) s_.exposure = defaultExposure;
    rememberWordsOf(progressFile);

    for (int n = 1; n <= 5; ++n) view_.setVisible(swatch(n), true);
    view_.setVisible(Ctl::ChangePlayerButton, true);

    showExposureInForce();

    const int earned = std::clamp(s_.score / 5, 0, 32);
    for (int k = 1; k <= 32; ++k) s_.stars[static_cast<std::size_t>(k)] = k <= earned;
    showStars();
    checkFolderTakesSaves();
}

// A folder that takes no new file (read-only, a write-protected stick) would lose the session's
// progress at the exit: the player is told once, before play, and plays all the same.
void Game::checkFolderTakesSaves() {
    if (folderChecked_) return;
    folderChecked_ = true;
    const bool inClassFolder = player_.starts_with(kClassFolder + "/");
    if (const std::error_code e = files_.checkWritable(inClassFolder ? kClassFolder : "")) {
        unsaveableTold_ = true;
        view_.showError("Успехи не сохранятся: в папку «" + files_.folder() + "» нельзя записывать (" +
                        reasonText(e) + ").");
    }
}

// The first of name.old, name.old2, ... that is not taken: an older copy is never overwritten.
std::string Game::copyName(const std::string& name) {
    for (int n = 1;; ++n) {
        const std::string candidate = name + ".old" + (n == 1 ? std::string() : std::to_string(n));
        if (!files_.exists(candidate) || n == 99) return candidate;
    }
}

void Game::exitClicked() {
    guarded([&] {
        if (!view_.ask(kExitQuestion, View::Answer::Yes)) return;
        if (!player_.empty()) {
            if (const std::string problem = saveProgress(); !problem.empty()) {
                // The old file stays as it was; the player may still leave, or stay and try again.
                // A player told at the choice that the folder takes no saves is not told again.
                if (!unsaveableTold_) view_.showError(problem);
                // Leaving loses something: Enter keeps the player in the game.
                if (!view_.ask(kLeaveUnsavedQuestion, View::Answer::No)) return;
            }
        }
        // Rounds the history could not take during play are told of now, once, never mid-round.
        if (const std::string problem = history_.flush(); !problem.empty() && !unsaveableTold_)
            view_.showError(problem);
        voice_.stop();
        for (int n = 5; n >= 1; --n) view_.setVisible(wordBox(n), false);
        s_.cover.reset();
        view_.stopExposureTimer();
        view_.close();
    });
}

// The new progress goes into a file beside the old one, which it replaces only once it is
// wholly written: a failed save never costs a child the score saved before. Returns why it
// failed, or nothing.
std::string Game::saveProgress() {
    const std::string name = player_;
    if (std::string& copy = keepBeforeSaving_[name]; !copy.empty()) {
        if (const std::error_code e = files_.copy(name, copy); e && e != std::errc::no_such_file_or_directory)
            return fileProblem(name, "прогресс не сохранён: не удалось сохранить копию прежнего файла «" +
                                         copy + "» (" + reasonText(e) + ")");
        copy.clear();
    }
    if (const std::error_code e = files_.replace(name, formatProgress(s_.score, s_.exposure)))
        return fileProblem(name, "прогресс не сохранён (" + reasonText(e) + ")");
    // Written only when the choice changed: a player who never pressed «Авто» gets no pace file.
    if (s_.autoPace != paceStored_) {
        const std::string pace = paceFileOf(name);
        if (const std::error_code e = files_.replace(pace, formatPaceFile(s_.autoPace)))
            return fileProblem(pace, "не сохранён выбор «Авто» (" + reasonText(e) + ")");
        paceStored_ = s_.autoPace;
    }
    return {};
}

// ---- Between rounds ---------------------------------------------------------------------------

void Game::level1Clicked() {
    guarded([&] { chooseLevel(1); });
}
void Game::level2Clicked() {
    guarded([&] { chooseLevel(2); });
}
void Game::level3Clicked() {
    guarded([&] { chooseLevel(3); });
}
void Game::level4Clicked() {
    guarded([&] { chooseLevel(4); });
}
void Game::level5Clicked() {
    guarded([&] { chooseLevel(5); });
}

void Game::chooseLevel(int level) {
    for (int n = 1; n <= 5; ++n) view_.setVisible(wordBox(n), false);
    s_.level = static_cast<std::uint8_t>(level);
    if (hintShown_) { // the hinted bar, between rounds: the next round has one more word
        hintShown_ = false;
        view_.setText(swatch(level), {});
        drawProgressFrame();
    }
    leaveLevelChoice();
}

void Game::leaveLevelChoice() {
    for (int n = 1; n <= 5; ++n) view_.setVisible(swatch(n), false);
    view_.setVisible(Ctl::GirlPicture, false);
    view_.setVisible(Ctl::BoyPicture, false);
    view_.setVisible(Ctl::StartPicture, true);
}

void Game::exposure1Clicked() {
    chooseExposure(1);
}
void Game::exposure2Clicked() {
    chooseExposure(2);
}
void Game::exposure3Clicked() {
    chooseExposure(3);
}
void Game::exposure4Clicked() {
    chooseExposure(4);
}
void Game::exposure5Clicked() {
    chooseExposure(5);
}
void Game::exposure6Clicked() {
    chooseExposure(6);
}

// A number fixes that exposure and leaves the automatic pace.
void Game::chooseExposure(int button) {
    s_.exposure = static_cast<std::uint16_t>(exposureSeconds(speedButton(button)));
    s_.autoPace = false;
    s_.faultlessRun = 0;
    showExposureInForce();
}

// The automatic pace starts from the exposure in force; pressed again, it goes on as it was.
void Game::autoClicked() {
    if (!s_.autoPace) s_.faultlessRun = 0;
    s_.autoPace = true;
    showExposureInForce();
}

// The pressed button is the exposure in force; none when it is not one of the buttons' times. With
// «Авто» pressed, its caption shows the seconds in force, so that a parent sees the child's pace.
void Game::showExposureInForce() {
    const std::optional<Ctl> inForce = exposureButtonInForce(s_.exposure, s_.autoPace);
    for (int n = 1; n <= kSpeedButtons; ++n) view_.setPressed(speedButton(n), speedButton(n) == inForce);
    view_.setText(Ctl::AutoButton, s_.autoPace ? "Авто " + std::to_string(s_.exposure) : "Авто");
}

// After a settled round under «Авто»: the next round's exposure from the staircase; a run of
// faultless rounds at the shortest exposures marks the next level's bar for after «Далее».
void Game::followThePace() {
    const PaceAfterRound after = afterRound({s_.exposure, s_.faultlessRun}, s_.misses == 0);
    s_.exposure = static_cast<std::uint16_t>(after.next.exposure);
    s_.faultlessRun = static_cast<std::uint8_t>(after.next.faultlessRun);
    showExposureInForce();
    if (after.hintNextLevel && s_.level < 5) hintShown_ = true;
}

void Game::nextClicked() {
    guarded([&] {
        voice_.stop();
        for (int n = 1; n <= kSpeedButtons; ++n) view_.setVisible(speedButton(n), true);
        s_.openSlots.clear();
        for (int k = 1; k <= kSlots; ++k) {
            view_.setVisible(slot(k), false);
            view_.setEnabled(slot(k), true);
            slotEnabled_[static_cast<std::size_t>(k)] = true;
        }
        drawProgressFrame();
        if (hintShown_) {
            const int next = s_.level + 1;
            view_.setText(swatch(next), "Попробуй " + text::counted(next, "слово", "слова", "слов") + "!");
            view_.setVisible(swatch(next), true);
        }
        s_.barX = 50;
        view_.setVisible(Ctl::NextPicture, false);
        view_.setVisible(Ctl::StartPicture, true);
        std::fill(s_.shown.begin() + 1, s_.shown.begin() + 9, std::uint8_t{0});
        std::fill(s_.slotWord.begin() + 1, s_.slotWord.begin() + 17, std::uint8_t{0});
        s_.hits = 0;
        s_.misses = 0;
        s_.foundAfterMiss = {};
    });
}

// The empty frame of the progress bar, one box a word.
void Game::drawProgressFrame() {
    view_.setBrush(colour::green);
    view_.setPen(colour::green);
    view_.drawRect(290, 2, 640, 52);
    view_.setPen(colour::silver);
    view_.drawRect(340, 2, 340 + 50 * s_.level, 52);
}

// ---- A round: the words, the exposure, the board ------------------------------------------

void Game::startClicked() {
    guarded([&] {
        if (s_.level < 1 || s_.level > 5) return;
        chooseRoundWords();

        // The board is composed and its pictures drawn into the hidden slots now, so that it comes
        // up whole in the very frame the words disappear.
        std::string problem;
        const bool boardReady = prepareBoard(&problem);

        for (int n = 1; n <= kSpeedButtons; ++n) view_.setVisible(speedButton(n), false);
        if (hintShown_) { // not taken: the round is played at its level
            hintShown_ = false;
            view_.setVisible(swatch(s_.level + 1), false);
            view_.setText(swatch(s_.level + 1), {});
        }
        view_.setVisible(Ctl::StartPicture, false);
        view_.setText(Ctl::ScoreLabel, scoreText());
        view_.setVisible(Ctl::ScoreLabel, true);
        if (!boardReady) {
            // A round without its pictures cannot be played: it ends at once, without a point.
            view_.setVisible(Ctl::NextPicture, true);
            throw GameError{problem};
        }
        view_.setVisible(Ctl::ChangePlayerButton, false); // no change of player in the middle of a round

        showWordsBox(s_.level);
        s_.wordsShownAtMs = clock_.nowMs();
        view_.startExposureTimer(s_.exposure * 1000);
        view_.setText(Ctl::SecondsLabel, "0");
        view_.setVisible(Ctl::SecondsLabel, true);
        awardStar();
    });
}

void Game::showWordsBox(int n) {
    if (n < 1 || n > 5) return;
    view_.setVisible(wordBox(n), true);
    view_.setText(wordBox(n), s_.wordsText);
}

void Game::hideWordsBox(int n) {
    if (n < 1 || n > 5) return;
    view_.setVisible(wordBox(n), false);
}

std::int64_t Game::exposureLeftMs() const {
    return std::int64_t{s_.exposure} * 1000 - (clock_.nowMs() - s_.wordsShownAtMs);
}

void Game::secondTick() {
    guarded([&] {
        voice_.tick();
        const std::int64_t elapsed = clock_.nowMs() - s_.wordsShownAtMs;
        view_.setText(Ctl::SecondsLabel, std::to_string(elapsed / 1000));
        const bool due = exposureLeftMs() <= 0;
        if (view_.isVisible(Ctl::SecondsLabel) && due) showBoard();
        if (due) hideWordsBox(s_.level);
    });
}

void Game::exposureEnded() {
    guarded([&] {
        if (!view_.isVisible(Ctl::SecondsLabel)) return;
        if (const std::int64_t left = exposureLeftMs(); left > view_.exposureLeadMs()) {
            view_.startExposureTimer(static_cast<int>(std::min<std::int64_t>(left, 1'000'000'000)));
            return;
        }
        showBoard();
        hideWordsBox(s_.level);
    });
}

bool Game::prepareBoard(std::string* problem) {
    fillBoard(s_, random_);
    arrangeBoard(s_);
    for (int k = 1; k <= kSlots; ++k) {
        const std::string& word = s_.words[s_.slotWord[static_cast<std::size_t>(k)]];
        const std::optional<std::string> file = subjectFile(word);
        if (!file) {
            *problem = fileProblem(subjectFileShown(word), "слово «" + word + "» не годится для имени файла");
            return false;
        }
        std::string reason;
        const PictureRef picture = loadBitmap(*file, &reason);
        if (!picture) {
            *problem = fileProblem(*file, reason);
            return false;
        }
        view_.drawPicture(slot(k), *picture);
    }
    return true;
}

void Game::showBoard() {
    // The congratulation card has been up since the round began; the board must not lie under it.
    view_.setVisible(Ctl::CardPicture, false);
    s_.openSlots.clear();
    for (int k = 1; k <= kSlots; ++k) s_.openSlots.add(k);
    for (int k = 1; k <= kSlots; ++k) view_.setVisible(slot(k), true);
    view_.setPen(colour::silver);
    view_.drawRect(340, 2, 340 + s_.barX * s_.level, 52);
    view_.setVisible(Ctl::SecondsLabel, false);
    view_.stopExposureTimer();
}

// ---- Picks ----------------------------------------------------------------------------------

void Game::slotClicked(int k) {
    guarded([&] {
        if (k < 1 || k > kSlots || !slotEnabled_[static_cast<std::size_t>(k)]) return;
        if (s_.shownSet.contains(s_.slotWord[static_cast<std::size_t>(k)])) {
            for (int i = 1; i <= s_.level && s_.misses > 0; ++i)
                if (s_.shown[static_cast<std::size_t>(i)] == s_.slotWord[static_cast<std::size_t>(k)])
                    s_.foundAfterMiss[static_cast<std::size_t>(i)] = true;
            s_.openSlots.remove(k);
            countHit(s_.level);
            view_.playSound(files_.path(kDrumSound));
        } else {
            ++s_.misses;
            view_.drawPicture(slot(k), *s_.cover);
            view_.playSound(files_.path(kBoingSound));
        }
        view_.setEnabled(slot(k), false);
        slotEnabled_[static_cast<std::size_t>(k)] = false;
    });
}

void Game::countHit(int level) {
    view_.setBrush(colour::yellow);
    view_.setPen(colour::red);
    view_.drawRect(s_.barX + 290, 2, s_.barX + 340, 52);
    s_.barX = static_cast<std::uint8_t>(s_.barX + 50);
    ++s_.hits;
    if (s_.hits == level && s_.misses == 0) {
        if (s_.score < std::numeric_limits<std::int32_t>::max()) ++s_.score; // the score stops at its top
        view_.setVisible(Ctl::NextPicture, true);
    }
    if (s_.hits == level) {
        coverOpenSlots();
        view_.setVisible(Ctl::NextPicture, true);
        view_.setVisible(Ctl::ChangePlayerButton, true);
        const LocalTime now = wallClock_.now();
        if (!player_.empty()) history_.recordSettled(player_, s_, now);
        rememberRound(dayNumberOf(now));
        if (s_.autoPace) followThePace();
        sayRoundWords();
    }
    view_.setText(Ctl::ScoreLabel, scoreText());
}

void Game::coverOpenSlots() {
    for (int k = 1; k <= kSlots; ++k) {
        if (!s_.openSlots.contains(k)) continue;
        view_.drawPicture(slot(k), *s_.cover);
        s_.openSlots.remove(k);
    }
}

std::string Game::scoreText() const {
    return " " + std::to_string(s_.score) + " ";
}

// ---- The round's words ----------------------------------------------------------------------

// The words the child missed come back, the words read surely come seldom, the rest are drawn at
// random (word_memory.h); with the grown-ups' setting off, all are drawn at random, as with a memory
// that holds nothing.
void Game::chooseRoundWords() {
    const int top = wordRangeTop(s_.level);
    // With the setting off the words are drawn as by a memory that holds nothing, and the clock is
    // not read.
    static const WordMemory nothingRemembered;
    const bool remembered = wordsReturn_ && words_.roundsPlayed() > 0;
    const int today = remembered ? dayNumberOf(wallClock_.now()) : 0;
    const std::vector<int> chosen = vext::chooseRoundWords(remembered ? words_ : nothingRemembered,
                                                           {s_.level, top, today, s_.exposure}, random_);
    s_.wordsText.clear();
    s_.shownSet.clear();
    for (int i = 1; i <= s_.level; ++i) {
        const int w = chosen[static_cast<std::size_t>(i - 1)];
        s_.shown[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w);
        s_.shownSet.add(w);
        s_.wordsText += s_.words[static_cast<std::size_t>(w)] + ", ";
    }
    s_.wordsText.resize(s_.wordsText.size() - 2);
}

void Game::rememberRound(int today) {
    std::vector<WordOutcome> outcomes;
    for (std::size_t i = 1; i <= s_.level; ++i)
        outcomes.push_back({s_.shown[i], today, s_.exposure, !s_.foundAfterMiss[i]});
    words_.recordRound(outcomes);
}

// The player's history, as far as it can be read, is what the game remembers of their words: a
// history that cannot be read is a memory that starts empty, never a box in the child's way.
void Game::rememberWordsOf(const std::string& progressFile) {
    // Read once for the player, not at each round's start; with the setting off the history is not
    // read at all. A setting that cannot be read is the default here; the grown-ups' window says
    // what is wrong.
    wordsReturn_ = readWordReturnSetting(files_).on;
    if (!wordsReturn_) {
        words_ = WordMemory{};
        return;
    }
    const FileRead read = files_.readEnd(historyFileOf(progressFile), kHistoryReadLimit);
    words_ = read.error ? WordMemory{} : rememberedWords(parseHistoryEnd(read).rounds, WordNumbers(s_.words));
}

// ---- Hearing the words -------------------------------------------------------------------

// At the round's end its words are said, each once and in order, while its picture is framed and
// the word written over it: after a round with a miss, or every round or never as a grown-up set it.
// Only a settled board is written on: every picture still open was covered with the round's end.
void Game::sayRoundWords() {
    const SayWords when = readVoiceSetting(files_).when; // a broken setting is the default here
    if (when == SayWords::Never || (when == SayWords::AfterMiss && s_.misses == 0)) return;
    std::vector<std::string> words;
    std::vector<int> slots;
    for (int i = 1; i <= s_.level; ++i) {
        const std::uint8_t w = s_.shown[static_cast<std::size_t>(i)];
        words.push_back(s_.words[w]);
        int at = 0;
        for (int k = 1; k <= kSlots; ++k)
            if (s_.slotWord[static_cast<std::size_t>(k)] == w) at = k;
        slots.push_back(at);
    }
    std::vector<std::string> shown = words;
    voice_.start(std::move(words), [this, slots, shown](std::size_t index, bool marked) {
        if (slots[index] != 0) MarkSlot(slots[index], marked, shown[index]);
    });
}

// A frame around the slot, and the word over the slot's top.
void Game::MarkSlot(int k, bool marked, const std::string& word) {
    if (!marked) view_.showWordOver(slot(k), {});
    view_.frameSlot(slot(k), marked);
    if (marked) view_.showWordOver(slot(k), word);
}

void Game::voiceFinished(int ticket) {
    guarded([&] { voice_.finished(ticket); });
}

// ---- Stickers -------------------------------------------------------------------------------

void Game::awardStar() {
    if (s_.score <= 0 || s_.score % 5 != 0) return;
    const int k = s_.score / 5;
    if (k > 32) return;
    s_.stars[static_cast<std::size_t>(k)] = true;
    if (k <= kStickerPictures) {
        view_.setVisible(sticker(k), true);
    } else if (k == kCongratulation) {
        view_.setVisible(Ctl::CardPicture, true);
        view_.playSound(files_.path(kFanfareSound));
    }
}

void Game::showStars() {
    for (int k = 1; k <= kStickerPictures; ++k)
        view_.setVisible(sticker(k), s_.stars[static_cast<std::size_t>(k)]);
}

// The congratulation card lies over the board; a click puts it away so play can go on.
void Game::cardClicked() {
    view_.setVisible(Ctl::CardPicture, false);
}

// ---- Taking turns ---------------------------------------------------------------------------

// Another child's turn: the progress is saved as leaving saves it, the same file, the same box and
// the same choice when it fails; then the start screen's choice of player comes back.
void Game::changePlayerClicked() {
    guarded([&] {
        if (player_.empty() || view_.isVisible(Ctl::SecondsLabel)) return;
        if (const std::string problem = saveProgress(); !problem.empty()) {
            if (!unsaveableTold_) view_.showError(problem);
            if (!view_.ask(kTurnUnsavedQuestion, View::Answer::No)) return;
        }
        backToChoiceOfPlayer();
    });
}

void Game::backToChoiceOfPlayer() {
    view_.stopExposureTimer();
    voice_.stop(); // the next child does not hear the last one's words
    for (int n = 1; n <= 5; ++n) view_.setVisible(wordBox(n), false);
    for (int n = 1; n <= 5; ++n) view_.setVisible(swatch(n), false);
    for (int n = 1; n <= kSpeedButtons; ++n) view_.setVisible(speedButton(n), false);
    // The board as a first round finds it: every picture takes clicks again.
    s_.openSlots.clear();
    for (int k = 1; k <= kSlots; ++k) {
        view_.setVisible(slot(k), false);
        view_.setEnabled(slot(k), true);
        slotEnabled_[static_cast<std::size_t>(k)] = true;
    }
    for (int k = 1; k <= kStickerPictures; ++k) view_.setVisible(sticker(k), false);
    for (Ctl c : {Ctl::StartPicture, Ctl::NextPicture, Ctl::ScoreLabel, Ctl::SecondsLabel, Ctl::CardPicture,
                  Ctl::ChangePlayerButton})
        view_.setVisible(c, false);
    // The level bar of the last round is painted over with the window's green.
    view_.setBrush(colour::green);
    view_.setPen(colour::green);
    view_.drawRect(290, 2, 640, 52);
    player_.clear();
    s_.profile = 0;
    s_.child = 0;
    s_.level = 0;
    s_.score = 0;
    s_.exposure = 6;
    s_.hits = 0;
    s_.misses = 0;
    s_.foundAfterMiss = {};
    s_.barX = 50;
    s_.autoPace = paceStored_ = false;
    s_.faultlessRun = 0;
    if (hintShown_) // the next player sees plain bars
        for (int n = 1; n <= 5; ++n) view_.setText(swatch(n), {});
    hintShown_ = false;
    s_.stars.fill(false);
    if (classMode_) {
        view_.showChildInPlay({});
        // A child the teacher added in the grown-ups' window meanwhile joins at the next turn.
        if (const ClassRead theClass = readClassList(files_); theClass.problem.empty() && theClass.isClass())
            class_ = theClass.children;
        findHomeBeside(); // one taken into the class meanwhile is among the children now
        showClassGrid();
    } else {
        view_.setVisible(Ctl::GirlPicture, true);
        view_.setVisible(Ctl::BoyPicture, true);
    }
}

} // namespace vext
