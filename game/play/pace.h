#pragma once
// The automatic pace («Авто»): the game sets each round's exposure itself, on a staircase that
// follows the child. Three faultless rounds in a row make the next exposure one step shorter, a
// round with a wrong click makes it one step longer. "Three right, one step down; one wrong, one
// step up" keeps a child at about four faultless rounds in five: hard enough to progress, easy
// enough to stay glad.
#include "controls.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vext {

// The staircase's steps in seconds, longest first. 1 s is below the buttons: only the automatic
// pace goes there.
inline constexpr std::array<int, 10> kPaceSteps = {12, 10, 8, 7, 6, 5, 4, 3, 2, 1};
inline constexpr int kFaultlessRunForStep = 3;
// At this exposure or shorter, a run of faultless rounds marks the next level's bar: a hint to try
// more words (the game never changes the level itself).
inline constexpr int kHintAtOrBelow = 2;

// The exposure each of ExposureButton1..ExposureButton6 sets, in seconds; its caption is the number.
inline constexpr std::array<int, kSpeedButtons - 1> kExposureSeconds = {4, 6, 8, 10, 12, 2};
static_assert(std::ranges::all_of(kExposureSeconds, [](int s) { return s >= 1 && s <= 99; }),
              "a button's seconds are written in its caption in two digits at most");
// The seconds a button sets; 0 for «Авто», which sets none of its own.
constexpr int exposureSeconds(Ctl button) {
    const int n = indexOf(button) - indexOf(Ctl::ExposureButton1);
    return n >= 0 && n < static_cast<int>(kExposureSeconds.size())
               ? kExposureSeconds[static_cast<std::size_t>(n)]
               : 0;
}
// The one button pressed for the exposure in force: «Авто» under the automatic pace, else the
// number of those seconds; none for seconds no button sets. The buttons act as one group.
constexpr std::optional<Ctl> exposureButtonInForce(int seconds, bool automatic) {
    if (automatic) return Ctl::AutoButton;
    for (int n = 1; n < kSpeedButtons; ++n)
        if (exposureSeconds(speedButton(n)) == seconds) return speedButton(n);
    return std::nullopt;
}

// The step after exposure one shorter and one longer. An exposure between steps or beyond them (a
// progress file written by hand) goes to the nearest step that way; the floor and the ceiling hold.
int shorterStep(int exposure);
int longerStep(int exposure);

struct Pace {
    int exposure = 6;     // seconds, the next round's
    int faultlessRun = 0; // faultless rounds in a row since the last step
    friend bool operator==(const Pace&, const Pace&) = default;
};

struct PaceAfterRound {
    Pace next;
    bool hintNextLevel = false; // the run was completed at kHintAtOrBelow seconds or shorter
};
// The pace after a settled round played at pace.exposure.
PaceAfterRound afterRound(Pace pace, bool faultless);

// Whether «Авто» is on for a player is kept in a small file beside the player's progress file, so
// that the progress file stays as it always was: "Ki.txt" gives "Ki-pace.txt", "класс/Маша.txt"
// gives "класс/Маша-pace.txt".
std::string paceFileOf(const std::string& progressFile);
// The file's text: «авто» on its first line when on, «вручную» when off.
std::string formatPaceFile(bool automatic);
// Whether the file's bytes say «авто»; anything else (another word, garbage, an empty file) is the
// manual pace, as when there is no file.
bool automaticIn(std::string_view bytes);

} // namespace vext
