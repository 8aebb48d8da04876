#pragma once

#include <optional>
#include <span>
#include <vector>

#include "play/Fwd.h"
#include "solver/Solver.h"

// The row as it stands: each cell's matches, the picked-up one left out.
std::vector<CellMask> RowOf(const std::vector<MatchCell*>& cells);

// One move of a shortest solution from `row` within `steps` moves, one that can be played at
// once (its match stands there and its target is free); nothing when no solution is that near,
// or the row is right already. Playing hint after hint therefore solves the row in its least
// number of moves.
std::optional<MatchMove> HintMove(const Solver& solver, std::span<const CellMask> row, int steps);
