// The board composed straight from a round's shown words: tens of thousands of boards a level, which
// whole rounds, reading twelve pictures each, would take seconds to play.
#include "board.h"

#include <gtest/gtest.h>

#include <array>

using namespace vext;

// A shown word whose place could be foreseen would be picked without reading: over many boards, each
// slot holds a shown word in level/12 of them. Each level composes boards enough for a slot's share
// to have a standard error of a fifth of a point: one point is five of them, which a fair board
// exceeds on hardly one seed in ten thousand.
TEST(Board, EverySlotHoldsAShownWordEquallyOftenAndEveryWordIsTheLevels) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const double share = level / 12.0;
        const int boards = static_cast<int>(share * (1 - share) / (0.002 * 0.002));
        const int top = lastWordOfLevel(level);
        SeededRandom random(static_cast<std::uint32_t>(level));
        GameState s;
        s.level = static_cast<std::uint8_t>(level);
        std::array<int, kSlots + 1> shownIn{};
        int unsoundBoards = 0;
        for (int n = 0; n < boards; ++n) {
            // The shown words as a round draws them: different words of the level.
            s.shownSet.clear();
            for (int i = 1; i <= level; ++i) {
                int w = 0;
                do w = 1 + random.below(top);
                while (s.shownSet.contains(w));
                s.shown[i] = static_cast<std::uint8_t>(w);
                s.shownSet.add(w);
            }
            fillBoard(s, random);
            arrangeBoard(s);
            NumberSet onBoard;
            for (int k = 1; k <= kSlots; ++k) {
                const int w = s.slotWord[k];
                if (w >= 1 && w <= top) onBoard.add(w);
                shownIn[k] += s.shownSet.contains(w);
            }
            unsoundBoards += onBoard.size() != kSlots;
        }
        EXPECT_EQ(unsoundBoards, 0) << "boards with a word twice or beyond word " << top;
        for (int k = 1; k <= kSlots; ++k)
            EXPECT_NEAR(double(shownIn[k]) / boards, share, 0.01) << "slot " << k;
    }
}
