#pragma once
// The game's two players at home, the girl and the boy, and the files a player keeps in the game
// folder: the progress file «Ki.txt» names the others (historyFileOf, reportFileOf).
#include "files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vext {

struct Player {
    std::string progressFile;          // "Ki.txt"
    std::string name;                  // "девочка"
    std::uint16_t defaultExposure = 6; // seconds, until the first save
    std::string nameOf; // "девочки": the name as a sentence says whose («Отчёт девочки»)
    std::string shownName;  // "Девочка": under her picture beside a class, and her name offered in it
    std::string possessive; // "её": of her progress, in the grown-ups' messages
};
// The game's two players, in the order of their pictures.
const std::vector<Player>& players();
// "Ki.txt" gives "Ki-report.html".
std::string reportFileOf(const std::string& progressFile);

// Whether the player has played in the game folder: their progress file or their history is there.
// Beside a class only such a player is shown (a class takes the place of the two pictures).
bool hasPlayed(Files& files, const Player& player);
// The players who have played in the game folder, in the order of players().
std::vector<Player> playersWhoPlayed(Files& files);

} // namespace vext
