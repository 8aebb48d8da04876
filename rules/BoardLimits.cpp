/*
 * Checks a row length against the cell limit: 32 cells still pass, 33 yield the message.
 */
#include "rules/BoardLimits.h"

#include "engine/log/Format.h"

std::optional<std::string> BoardLimits::RowError(std::size_t cells) {
    if (cells <= static_cast<std::size_t>(MaxCells)) {
        return std::nullopt;
    }
    return Engine::Format("the equation has {0} characters; the board holds at most {1}", cells,
                          MaxCells);
}
