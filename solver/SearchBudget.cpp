/*
 * Words the error for a search that ran out of steps, with "move" or "moves" to fit the count.
 */
#include "solver/SearchBudget.h"

#include "engine/log/Format.h"

SearchTooBig SearchBudget::TooManyRows(std::uint64_t available, int moves) {
    return SearchTooBig(Engine::Format(
        "more than {0} rows to try within {1} move{2}; ask for fewer moves or a shorter equation",
        available, moves, moves == 1 ? "" : "s"));
}
