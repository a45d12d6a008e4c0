/*
 * Runs a reading game: words are shown for a set time, then the player finds their pictures among
 * twelve. Click and timer handlers share the state in s_, and a GameError thrown inside guarded
 * becomes one message. A session goes through FormCreate, a player's picture and a level, then
 * rounds: ImgVperiodClick draws the words and prepares the board, a timer handler brings it up,
 * ImgClick judges the picks, and ImgContinClick clears up for the next round. While LbTimer is
 * visible, the round's words are still up and the board is not. BitBExitClick saves the progress.
 */
#include "pictures.h"
#include "progress.h"
#include "state.h"
#include "wordlist.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace vext {

namespace {

// An I/O or picture problem: it stops the handler it happens in, and the player is told once.
struct GameError {
    QString message;
};

QString fileProblem(const QString& file, const QString& reason) {
    return QStringLiteral("Файл «%1»: %2.").arg(file, reason);
}

// Entry i must hold number i + 1: chooseProfile stores the number in s_.Profile, and saveProgress
// finds the entry again as Profile - 1. Number 0 is left to mean that no player is chosen.
struct ProfileInfo {
    std::uint8_t number;
    QString file;
    std::uint16_t defaultExposure;
    Ctl otherPicture;
};
const ProfileInfo kProfiles[] = {
    {1, QStringLiteral("Ki.txt"), 6, Ctl::imgGam2},
    {2, QStringLiteral("Tu.txt"), 8, Ctl::ImgGam1},
};

// Slot k shows the word of rank kPlacement[k] on the board, rank 1 being the largest number.
constexpr int kPlacement[13] = {0, 5, 12, 10, 6, 1, 11, 9, 2, 4, 3, 7, 8};
constexpr int kSlots = 12;
// Fillers come from words 1..115 at every level, whatever range the shown words are drawn from.
constexpr int kFillerTop = 115;
constexpr int kStickerPictures = 28;
// Star 29, reached at 145 points (29 × 5), brings up the card instead of a sticker. Stars 30 to 32
// are recorded but show nothing.
constexpr int kCongratulation = 29;

int wordRangeTop(int level) {
    return level == 1 ? 39 : level == 2 ? 59 : 115;
}

// A word becomes a file name under subjects/: nothing in it may lead the path elsewhere.
bool isSafeFileWord(const QString& word) {
    return !word.contains(u'/') && !word.contains(u'\\') && !word.contains(u':') &&
           !word.contains(QChar(0)) && !word.contains(QStringLiteral(".."));
}

} // namespace

Game::Game(View& view, Clock& clock, Random& random, QDir gameDir)
    : view_(view), clock_(clock), random_(random), dir_(std::move(gameDir)) {}

// Only GameError is caught; other exceptions pass through. What the body did before the throw
// stays done, so the order of steps in a handler decides the state a failure leaves behind.
template <typename F> void Game::guarded(F&& body) {
    try {
        body();
    } catch (const GameError& e) {
        view_.showError(e.message);
    }
}

// ---- Start-up -------------------------------------------------------------------------------

bool Game::FormCreate() {
    bool ok = false;
    guarded([&] {
        view_.setVisible(Ctl::BitBExit, true);

        QFile list(dir_.filePath(kWordListFile));
        if (!list.open(QIODevice::ReadOnly))
            throw GameError{
                fileProblem(kWordListFile,
                            QStringLiteral("не удаётся открыть список слов (%1)").arg(list.errorString()))};
        const QByteArray bytes = list.readAll();
        if (list.error() != QFileDevice::NoError)
            throw GameError{
                fileProblem(kWordListFile,
                            QStringLiteral("не удаётся прочитать список слов (%1)").arg(list.errorString()))};
        const WordArray words = parseWordList(bytes);
        std::copy(words.begin(), words.end(), s_.Words.begin());

        s_.Exposure = 6;
        s_.Score = 0;
        s_.Hits = 0;
        s_.Misses = 0;
        s_.BarX = 50;

        QString reason;
        // Wrong picks and the end of a round both draw this picture, so start-up fails without it.
        s_.CoverPic = loadBitmap(dir_.filePath(kCoverFile), &reason);
        if (s_.CoverPic.isNull()) throw GameError{fileProblem(kCoverFile, reason)};

        s_.Profile = 0;
        for (const QString& sound : {kDrumSound, kBoingSound, kFanfareSound})
            view_.preloadSound(dir_.filePath(sound));
        // Reached only after the word list and the cover have loaded; a throw above leaves ok
        // false for the caller.
        ok = true;
    });
    return ok;
}

// ---- Profiles and leaving -------------------------------------------------------------------

void Game::ImgGam1Click() {
    guarded([&] { chooseProfile(0); });
}
void Game::imgGam2Click() {
    guarded([&] { chooseProfile(1); });
}

void Game::chooseProfile(int index) {
    const ProfileInfo& profile = kProfiles[index];
    s_.Profile = profile.number;

    QFile file(dir_.filePath(profile.file));
    if (!file.open(QIODevice::ReadOnly)) {
        // No saved progress yet: a new player.
        s_.Score = 0;
        s_.Exposure = profile.defaultExposure;
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw GameError{fileProblem(profile.file, file.errorString())};
        const ProgressRead read = parseProgress(bytes);
        if (read.score) s_.Score = *read.score;
        if (read.exposure) s_.Exposure = static_cast<std::uint16_t>(*read.exposure);
        if (!read.error.isEmpty())
            throw GameError{
                fileProblem(profile.file, QStringLiteral("счёт не прочитан: %1").arg(read.error))};
    }
    // With 0 seconds exposureLeftMs would be used up at once and the words would vanish unread.
    if (s_.Exposure == 0) s_.Exposure = profile.defaultExposure;

    for (int n = 1; n <= 5; ++n) view_.setVisible(swatch(n), true);
    view_.setVisible(profile.otherPicture, false);

    // One star for every 5 points, held within the entries 1..32: a score of 12 gives stars 1 and
    // 2, a negative score gives none.
    const int earned = std::clamp(s_.Score / 5, 0, 32);
    for (int k = 1; k <= 32; ++k) s_.Stars[static_cast<std::size_t>(k)] = k <= earned;
    ShowStars();
}

void Game::BitBExitClick() {
    guarded([&] {
        if (!view_.ask(kExitQuestion)) return;
        // saveProgress needs a chosen player, since it indexes the table with Profile - 1. If it
        // throws, the steps below are skipped and the window stays open.
        if (s_.Profile != 0) saveProgress();
        for (int n = 5; n >= 1; --n) view_.setVisible(wordBox(n), false);
        s_.CoverPic = QImage();
        view_.stopExposureTimer();
        view_.close();
    });
}

// The new progress goes into a file beside the old one, which it replaces only once it is
// wholly written: a failed save never costs a child the score saved before.
void Game::saveProgress() {
    const QString& name = kProfiles[s_.Profile - 1].file;
    const QByteArray bytes = formatProgress(s_.Score, s_.Exposure);
    // Unbuffered, so that a short write (a full disk) is seen here rather than lost in a flush.
    QSaveFile file(dir_.filePath(name));
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok && file.write(bytes) != bytes.size()) {
        ok = false;
        file.cancelWriting();
    }
    // Only commit puts the new bytes in place of the old file. A QSaveFile destroyed without it
    // drops what was written.
    if (ok) ok = file.commit();
    if (!ok) {
        const QString reason =
            file.errorString().isEmpty() ? QStringLiteral("запись не удалась") : file.errorString();
        throw GameError{fileProblem(name, QStringLiteral("прогресс не сохранён (%1)").arg(reason))};
    }
}

// ---- Between rounds ---------------------------------------------------------------------------

void Game::LbU1Click() {
    guarded([&] { chooseLevel(1); });
}
void Game::LbU2Click() {
    guarded([&] { chooseLevel(2); });
}
void Game::LbU3Click() {
    guarded([&] { chooseLevel(3); });
}
void Game::LbU4Click() {
    guarded([&] { chooseLevel(4); });
}
void Game::LbU5Click() {
    guarded([&] { chooseLevel(5); });
}

void Game::chooseLevel(int level) {
    for (int n = 1; n <= 5; ++n) view_.setVisible(wordBox(n), false);
    s_.Level = static_cast<std::uint8_t>(level);
    LeaveLevelChoice();
}

// Ends the choice of player and level together. Nothing here shows the swatches or the two
// pictures again, so both choices hold for the rest of the session.
void Game::LeaveLevelChoice() {
    for (int n = 1; n <= 5; ++n) view_.setVisible(swatch(n), false);
    view_.setVisible(Ctl::ImgGam1, false);
    view_.setVisible(Ctl::imgGam2, false);
    view_.setVisible(Ctl::ImgVperiod, true);
}

// Exposures are in seconds. Button 6 is the shortest, and buttons 1 to 5 go on from 4 to 12 in
// steps of two. The value is saved with the score.
void Game::SpeedButton6Click() {
    s_.Exposure = 2;
}
void Game::SpeedButton1Click() {
    s_.Exposure = 4;
}
void Game::SpeedButton2Click() {
    s_.Exposure = 6;
}
void Game::SpeedButton3Click() {
    s_.Exposure = 8;
}
void Game::SpeedButton4Click() {
    s_.Exposure = 10;
}
void Game::SpeedButton5Click() {
    s_.Exposure = 12;
}

// Makes everything ready for another round at the same level. The speed buttons appear here and go
// away in ImgVperiodClick, so the exposure can be changed only between rounds.
void Game::ImgContinClick() {
    guarded([&] {
        for (int n = 1; n <= 6; ++n) view_.setVisible(speedButton(n), true);
        s_.OpenSlots.clear();
        for (int k = 1; k <= kSlots; ++k) {
            view_.setVisible(slot(k), false);
            view_.setEnabled(slot(k), true);
            // ImgClick goes by this copy of the enabled state, so it must change together with the
            // view's.
            slotEnabled_[static_cast<std::size_t>(k)] = true;
        }
        view_.setBrush(colour::green);
        view_.setPen(colour::green);
        // Green over the whole bar wipes the last round's yellow boxes before the new frame is
        // drawn.
        view_.drawRect(290, 2, 640, 52);
        view_.setPen(colour::silver);
        // One box of 50 for each word: at level 3 the frame runs from 340 to 490.
        view_.drawRect(340, 2, 340 + 50 * s_.Level, 52);
        s_.BarX = 50;
        view_.setVisible(Ctl::ImgContin, false);
        view_.setVisible(Ctl::ImgVperiod, true);
        std::fill(s_.Shown.begin() + 1, s_.Shown.begin() + 9, std::uint8_t{0});
        std::fill(s_.SlotWord.begin() + 1, s_.SlotWord.begin() + 17, std::uint8_t{0});
        s_.Hits = 0;
        s_.Misses = 0;
    });
}

// ---- A round: the words, the exposure, the board ------------------------------------------

void Game::ImgVperiodClick() {
    guarded([&] {
        if (s_.Level < 1 || s_.Level > 5) return;
        const int top = wordRangeTop(s_.Level);
        s_.WordsText.clear();
        s_.ShownSet.clear();
        for (int i = 1; i <= s_.Level; ++i) {
            int w = 0;
            // The draw is repeated until the number is new. This ends, because at most 5 numbers
            // are taken out of at least 39.
            do w = 1 + random_.below(top);
            while (s_.ShownSet.contains(w));
            s_.Shown[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w);
            s_.ShownSet.add(w);
            s_.WordsText += s_.Words[static_cast<std::size_t>(w)] + QStringLiteral(", ");
        }
        // Takes off the ", " left after the last word.
        s_.WordsText.chop(2);

        // The board is composed and its pictures drawn into the hidden slots now, so that it comes
        // up whole in the very frame the words disappear.
        QString problem;
        // The result is only noted here; the throw waits until the controls below are switched, or
        // a failed round would leave no ImgContin to go on with.
        const bool boardReady = PrepareBoard(&problem);

        for (int n = 1; n <= 6; ++n) view_.setVisible(speedButton(n), false);
        view_.setVisible(Ctl::ImgVperiod, false);
        view_.setText(Ctl::LbCountRight, scoreText());
        view_.setVisible(Ctl::LbCountRight, true);
        if (!boardReady) {
            // A round without its pictures cannot be played: it ends at once, without a point.
            view_.setVisible(Ctl::ImgContin, true);
            throw GameError{problem};
        }

        ShowWordsBox(s_.Level);
        // Milliseconds, in spite of the name; exposureLeftMs and the seconds label both count from
        // here.
        s_.StartSec = clock_.nowMs();
        view_.startExposureTimer(s_.Exposure * 1000);
        view_.setText(Ctl::LbTimer, QStringLiteral("0"));
        view_.setVisible(Ctl::LbTimer, true);
        // The score is that of earlier rounds, so a star earned by one round is shown when the
        // next begins.
        AwardStar();
    });
}

void Game::ShowWordsBox(int n) {
    if (n < 1 || n > 5) return;
    view_.setVisible(wordBox(n), true);
    view_.setText(wordBox(n), s_.WordsText);
}

void Game::HideWordsBox(int n) {
    if (n < 1 || n > 5) return;
    view_.setVisible(wordBox(n), false);
}

// Zero or less means the time is up: with an exposure of 6 and 2500 ms gone, 3500 are left.
std::int64_t Game::exposureLeftMs() const {
    return std::int64_t{s_.Exposure} * 1000 - (clock_.nowMs() - s_.StartSec);
}

// Besides counting the seconds, this ends the exposure if it sees the time run out before
// ExposureTimer does. ShowBoard hides LbTimer, so whichever handler comes second does not bring
// the board up again.
void Game::Timer1Timer() {
    guarded([&] {
        const std::int64_t elapsed = clock_.nowMs() - s_.StartSec;
        view_.setText(Ctl::LbTimer, QString::number(elapsed / 1000));
        const bool due = exposureLeftMs() <= 0;
        if (view_.isVisible(Ctl::LbTimer) && due) ShowBoard();
        if (due) HideWordsBox(s_.Level);
    });
}

void Game::ExposureTimer() {
    guarded([&] {
        if (!view_.isVisible(Ctl::LbTimer)) return;
        if (const std::int64_t left = exposureLeftMs(); left > 0) {
            // The timer fired early, so it is set again for the remainder. The cap keeps the value
            // within an int.
            view_.startExposureTimer(static_cast<int>(std::min<std::int64_t>(left, 1'000'000'000)));
            return;
        }
        ShowBoard();
        HideWordsBox(s_.Level);
    });
}

// Draws into slots that are still hidden. It stops at the first word without a usable picture and
// gives the reason in *problem, which is left alone on success.
bool Game::PrepareBoard(QString* problem) {
    FillBoard();
    ArrangeBoard();
    for (int k = 1; k <= kSlots; ++k) {
        const QString& word = s_.Words[s_.SlotWord[static_cast<std::size_t>(k)]];
        // The prefix "subjects/" takes 9 of the 29 characters, which leaves 20 for the word.
        const QString file = (QStringLiteral("subjects/") + word).left(29) + QStringLiteral(".bmp");
        if (!isSafeFileWord(word)) {
            *problem = fileProblem(file, QStringLiteral("слово «%1» не годится для имени файла").arg(word));
            return false;
        }
        QString reason;
        const QImage picture = loadBitmap(dir_.filePath(file), &reason);
        if (picture.isNull()) {
            *problem = fileProblem(file, reason);
            return false;
        }
        view_.drawPicture(slot(k), picture);
    }
    return true;
}

void Game::ShowBoard() {
    s_.OpenSlots.clear();
    for (int k = 1; k <= kSlots; ++k) s_.OpenSlots.add(k);
    for (int k = 1; k <= kSlots; ++k) view_.setVisible(slot(k), true);
    view_.setPen(colour::silver);
    // BarX is still 50 before the first pick, so this is the same frame ImgContinClick draws. The
    // first round gets its frame here.
    view_.drawRect(340, 2, 340 + s_.BarX * s_.Level, 52);
    view_.setVisible(Ctl::LbTimer, false);
    view_.stopExposureTimer();
}

void Game::FillBoard() {
    for (int i = 1; i <= s_.Level; ++i)
        s_.Board[static_cast<std::size_t>(i)] = s_.Shown[static_cast<std::size_t>(i)];
    // A copy, because ImgClick judges picks by ShownSet: a filler added there would count as a
    // hit. Starting from the shown words also keeps a filler from repeating one of them.
    NumberSet taken = s_.ShownSet;
    for (int i = s_.Level + 1; i <= kSlots; ++i) {
        int w = 0;
        do w = 1 + random_.below(kFillerTop);
        while (taken.contains(w));
        taken.add(w);
        s_.Board[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w);
    }
}

// Sorting loses the order of FillBoard, which puts the shown words first. Eleven passes over
// neighbouring pairs are enough for twelve entries. Then slot 5 takes rank 1, the largest number,
// and slot 1 takes rank 5.
void Game::ArrangeBoard() {
    auto& b = s_.Board;
    for (int pass = 1; pass <= kSlots - 1; ++pass)
        for (std::size_t i = 1; i < kSlots; ++i)
            if (b[i + 1] > b[i]) std::swap(b[i], b[i + 1]);
    for (int k = 1; k <= kSlots; ++k)
        s_.SlotWord[static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(kPlacement[k])];
}

// ---- Picks ----------------------------------------------------------------------------------

void Game::ImgClick(int k) {
    guarded([&] {
        if (k < 1 || k > kSlots || !slotEnabled_[static_cast<std::size_t>(k)]) return;
        if (s_.ShownSet.contains(s_.SlotWord[static_cast<std::size_t>(k)])) {
            // Must come before CountHit, which on the last hit covers every slot still open and
            // would cover this picture too.
            s_.OpenSlots.remove(k);
            CountHit(s_.Level);
            view_.playSound(dir_.filePath(kDrumSound));
        } else {
            ++s_.Misses;
            view_.drawPicture(slot(k), s_.CoverPic);
            view_.playSound(dir_.filePath(kBoingSound));
        }
        view_.setEnabled(slot(k), false);
        // Each slot counts once: a second click on it would add another hit or miss.
        slotEnabled_[static_cast<std::size_t>(k)] = false;
    });
}

void Game::CountHit(int level) {
    view_.setBrush(colour::yellow);
    view_.setPen(colour::red);
    // The first hit fills 340..390 (BarX 50), the second 390..440, matching the boxes of the
    // frame.
    view_.drawRect(s_.BarX + 290, 2, s_.BarX + 340, 52);
    s_.BarX = static_cast<std::uint8_t>(s_.BarX + 50);
    ++s_.Hits;
    // Only a round without a miss earns a point; with misses the round still ends below, once all
    // its words are found.
    if (s_.Hits == level && s_.Misses == 0) {
        ++s_.Score;
        view_.setVisible(Ctl::ImgContin, true);
    }
    if (s_.Hits == level) {
        CoverOpenSlots();
        view_.setVisible(Ctl::ImgContin, true);
    }
    view_.setText(Ctl::LbCountRight, scoreText());
}

// Found pictures have left OpenSlots and stay in view. Wrongly picked slots are still in it and
// simply get the cover again.
void Game::CoverOpenSlots() {
    for (int k = 1; k <= kSlots; ++k) {
        if (!s_.OpenSlots.contains(k)) continue;
        view_.drawPicture(slot(k), s_.CoverPic);
        s_.OpenSlots.remove(k);
    }
}

QString Game::scoreText() const {
    return QStringLiteral(" %1 ").arg(s_.Score);
}

// ---- Stickers -------------------------------------------------------------------------------

void Game::AwardStar() {
    // Runs at each round's start, so an unchanged score of 10 just shows sticker 2 again. Scores
    // between multiples of 5 bring nothing.
    if (s_.Score <= 0 || s_.Score % 5 != 0) return;
    const int k = s_.Score / 5;
    if (k > 32) return;
    s_.Stars[static_cast<std::size_t>(k)] = true;
    if (k <= kStickerPictures) {
        view_.setVisible(sticker(k), true);
    } else if (k == kCongratulation) {
        view_.setVisible(Ctl::imgWinWin, true);
        view_.playSound(dir_.filePath(kFanfareSound));
    }
}

// Sets all 28 stickers, hiding the unearned ones too, so the display follows the chosen player's
// score.
void Game::ShowStars() {
    for (int k = 1; k <= kStickerPictures; ++k)
        view_.setVisible(sticker(k), s_.Stars[static_cast<std::size_t>(k)]);
}

// The congratulation card lies over the board; a click puts it away so play can go on.
void Game::imgWinWinClick() {
    view_.setVisible(Ctl::imgWinWin, false);
}

} // namespace vext
