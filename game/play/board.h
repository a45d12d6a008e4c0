#pragma once
// The picture board of a round: the level's shown words and the fillers, twelve different word
// numbers, and the slot each of them takes.
#include "game.h"

namespace vext {

inline constexpr int kSlots = 12; // pictures on a board, Slot1..Slot12

// board[1..level] takes the shown words, board[level + 1..12] fillers drawn from the level's own
// words (1..lastWordOfLevel), none repeated and none a shown word.
void fillBoard(GameState& s, Random& random);
// Sorts Board, largest number first, and puts into each slot k (slotWord[k]) the word of a fixed
// rank.
void arrangeBoard(GameState& s);

} // namespace vext
