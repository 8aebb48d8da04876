#pragma once

#include <cstdint>

namespace Toolkit::UI {

// Where a view is in its open/close cycle. A view without a transition never rests in one of
// the animating states.
enum class ViewState : std::int32_t {
    OpenAnimating = 0,
    Open = 1,
    CloseAnimating = 2,
    Close = 3,  // the state of every new view
};

}  // namespace Toolkit::UI
