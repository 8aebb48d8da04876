#pragma once

#include "views/ShowWindow.h"

namespace Toolkit::UI {

// Window settings of a view, stored in its template.
struct WindowProperty {
    ShowWindow show = ShowWindow::Immediately;
    // Moved to the front of its layer when it is opened.
    bool alwaysOnTop = true;
    // While this window is the current one and open, opening another window closes it instead
    // of being refused.
    bool closeWhenOtherOpened = true;
};

}  // namespace Toolkit::UI
