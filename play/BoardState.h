#pragma once

#include "play/Fwd.h"

// What lies over the play screen's board at this moment, for the parts that act on it by
// themselves (the keyboard, the hint).

// A picker or a dialog (success, game over, help, first run, end, the level list) is open over
// the board.
bool DialogOverBoard();
// The cell whose match is in hand or dropped and still settling; nullptr when none is.
const MatchCell* HeldMatchCell(const GameView& play);
// Nothing is in the way of a new move: no dialog, no drop settling (the input block is down).
bool BoardReachable(const GameView& play);
// The level list may open: no match in hand or settling, no celebration, and no dialog open
// but the end view (after the last level the list is the way on).
bool LevelListMayOpen(const GameView& play);
