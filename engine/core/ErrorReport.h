#pragma once

#include <string_view>

#include "engine/core/Fwd.h"

namespace Engine {

// Writes the exception being handled as one console error line: what was running (a hook
// name such as "Update", "routine", "tween callback"), where (the node's path, if any) and the
// exception's message. Call it only inside a catch block.
void ReportCurrentException(std::string_view activity, const Node* where) noexcept;

// Runs `action`; anything it throws becomes one console error line and is swallowed, so a
// faulty handler costs its own work and nothing else of the frame.
template <class F>
void RunGuarded(std::string_view activity, const Node* where, F&& action) noexcept {
    try {
        action();
    } catch (...) {
        ReportCurrentException(activity, where);
    }
}

}  // namespace Engine
