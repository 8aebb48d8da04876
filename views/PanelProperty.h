#pragma once

namespace Toolkit::UI {

// Panel settings of a view, stored in its template.
struct PanelProperty {
    // Sort key among the open panels of one kind: a lower priority is placed further back.
    int priority = 0;
};

}  // namespace Toolkit::UI
