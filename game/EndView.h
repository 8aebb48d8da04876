#pragma once

#include "views/View.h"

// Shown when every level has been answered; it stays.
class EndView final : public Toolkit::UI::View<> {};
