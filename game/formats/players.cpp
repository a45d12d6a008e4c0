#include "players.h"

#include "history.h"

namespace vext {

const std::vector<Player>& players() {
    static const std::vector<Player> list = {{"Ki.txt", "девочка", 6, "девочки"},
                                             {"Tu.txt", "мальчик", 8, "мальчика"}};
    return list;
}

std::string reportFileOf(const std::string& progressFile) {
    return playerOf(progressFile) + "-report.html";
}

} // namespace vext
