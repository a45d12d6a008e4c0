#include "board.h"

#include <utility>

namespace vext {

namespace {

// Slot k shows the word of rank kPlacement[k] on the board, rank 1 being the largest number.
constexpr int kPlacement[13] = {0, 5, 12, 10, 6, 1, 11, 9, 2, 4, 3, 7, 8};

// The first level has the fewest words, and they alone must fill a board.
static_assert(lastWordOfLevel(1) >= kSlots);

} // namespace

// The other pictures come from the level's own words, so that a shown word's place on the board
// gives nothing away.
void fillBoard(GameState& s, Random& random) {
    for (int i = 1; i <= s.level; ++i)
        s.board[static_cast<std::size_t>(i)] = s.shown[static_cast<std::size_t>(i)];
    const int top = lastWordOfLevel(s.level);
    NumberSet taken = s.shownSet;
    for (int i = s.level + 1; i <= kSlots; ++i) {
        int w = 0;
        do w = 1 + random.below(top);
        while (taken.contains(w));
        taken.add(w);
        s.board[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w);
    }
}

void arrangeBoard(GameState& s) {
    auto& b = s.board;
    for (int pass = 1; pass <= kSlots - 1; ++pass)
        for (std::size_t i = 1; i < kSlots; ++i)
            if (b[i + 1] > b[i]) std::swap(b[i], b[i + 1]);
    for (int k = 1; k <= kSlots; ++k)
        s.slotWord[static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(kPlacement[k])];
}

} // namespace vext
