#pragma once

#include <cstdint>

namespace Toolkit::UI {

// How far ViewMgr::Back may go.
enum class NavigationState : std::int32_t {
    None = 0,     // going back may close the last window, leaving the history empty
    KeepOne = 1,  // the last remaining window is never closed by going back
};

}  // namespace Toolkit::UI
