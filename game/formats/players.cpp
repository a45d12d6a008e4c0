/*
 * Holds one fixed list of players, built on the first call and shared by reference afterwards. A
 * player counts as having played when either the progress file or the history file exists, so
 * losing one of them does not hide the player.
 */
#include "players.h"

#include "history.h"

namespace vext {

const std::vector<Player>& players() {
    static const std::vector<Player> list = {{"Ki.txt", "девочка", 6, "девочки", "Девочка", "её"},
                                             {"Tu.txt", "мальчик", 8, "мальчика", "Мальчик", "его"}};
    return list;
}

std::string reportFileOf(const std::string& progressFile) {
    return playerOf(progressFile) + "-report.html";
}

bool hasPlayed(Files& files, const Player& player) {
    return files.exists(player.progressFile) || files.exists(historyFileOf(player.progressFile));
}

std::vector<Player> playersWhoPlayed(Files& files) {
    std::vector<Player> played;
    for (const Player& p : players())
        if (hasPlayed(files, p)) played.push_back(p);
    return played;
}

} // namespace vext
