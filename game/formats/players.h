#pragma once
// The game's two players at home, the girl and the boy, and the files a player keeps in the game
// folder: the progress file «Ki.txt» names the others (historyFileOf, reportFileOf).
#include <cstdint>
#include <string>
#include <vector>

namespace vext {

struct Player {
    std::string progressFile;          // "Ki.txt"
    std::string name;                  // "девочка"
    std::uint16_t defaultExposure = 6; // seconds, until the first save
    std::string nameOf; // "девочки": the name as a sentence says whose («Отчёт девочки»)
};
// The game's two players, in the order of their pictures.
const std::vector<Player>& players();
// "Ki.txt" gives "Ki-report.html".
std::string reportFileOf(const std::string& progressFile);

} // namespace vext
