#pragma once

#include <span>
#include <string>
#include <string_view>

#include "solver/Solver.h"
#include "tools/solve/CellLayout.h"

// A puzzle and its solutions drawn in matches as an SVG picture, in the game's cell layout: the
// puzzle on top, then each solution. Matches a solution takes away are marked on the puzzle
// (numbered by move; a deleted one crossed out), and each solution shows the matches it drops
// in, with the same numbers, and where the taken ones were.
std::string SolutionPicture(std::string_view equation, std::span<const Solution> solutions,
                            const CellLayout& layout = CellLayout::Game());
