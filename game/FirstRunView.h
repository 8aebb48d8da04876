#pragma once

#include "views/View.h"

// Shown on the very first run, until the top bar's help button is first pressed.
class FirstRunView final : public Toolkit::UI::View<> {};
