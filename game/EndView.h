#pragma once

#include "views/View.h"

// Shown when every level has been answered; it stays until a level is chosen from the level
// list.
class EndView final : public Toolkit::UI::View<> {};
