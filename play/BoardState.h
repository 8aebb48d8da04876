#pragma once

#include "play/Fwd.h"

// What lies over the play screen's board at this moment, for the parts that act on it by
// themselves (the keyboard, the hint).

// A picker or a dialog (success, game over, help, first run, end) is open over the board.
bool DialogOverBoard();
// The cell whose match is in hand or dropped and still settling; nullptr when none is.
const MatchCell* HeldMatchCell(const GameView& play);
// Nothing is in the way of a new move: no dialog, no drop settling (the input block is down).
bool BoardReachable(const GameView& play);
