#pragma once

#include "views/View.h"

// What lies behind the play screen; its template is the whole view.
class BackgroundView final : public Toolkit::UI::View<> {};
