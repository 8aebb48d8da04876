/*
 * Sorts view kinds into three families that never overlap, panel, window and popup; a stored value
 * outside the enum, such as 7, answers false to all three.
 */
#pragma once

#include "views/ViewType.h"

namespace Toolkit::UI {

// Questions about a view kind.
class ViewUtil {
public:
    ViewUtil() = delete;

    static constexpr bool IsPanel(ViewType viewType) {
        return viewType == ViewType::Panel || viewType == ViewType::PriorityPanel;
    }
    static constexpr bool IsWindow(ViewType viewType) {
        return viewType == ViewType::Window || viewType == ViewType::PriorityWindow;
    }
    static constexpr bool IsPop(ViewType viewType) { return viewType == ViewType::Popup; }
};

}  // namespace Toolkit::UI
