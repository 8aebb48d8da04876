#pragma once

#include <cstdint>

namespace Toolkit::UI {

// How a window that displaces the current window is shown.
enum class ShowWindow : std::int32_t {
    Immediately = 0,          // the old one starts closing and this one opening in the same call
    AfterPreviousClosed = 1,  // this one starts opening once the old one has finished closing
};

}  // namespace Toolkit::UI
