#pragma once

#include <cstdint>

namespace Toolkit::UI {

// The kind of a view: the layer it lives on and how the manager opens and closes it.
//   Panel           any number open at once, ordered by PanelProperty::priority
//   Window          one window (of either window kind) at a time, kept in the window history,
//                   input blocked while it animates
//   PriorityPanel   as Panel, on a layer above the windows
//   PriorityWindow  as Window, on a layer above the priority panels
//   Popup           any number, brought to the front when opened, input blocked while it animates
// Stored as a 32-bit int, so a template may hold a value outside these (the manager refuses it).
enum class ViewType : std::int32_t {
    Panel = 0,
    Window = 1,
    PriorityPanel = 2,
    PriorityWindow = 3,
    Popup = 4,
};

inline constexpr int kViewTypeCount = 5;

}  // namespace Toolkit::UI
