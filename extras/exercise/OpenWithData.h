#pragma once

#include <string>

#include "views/IViewData.h"

// The sample data record of the exercise scenes.
struct OpenWithData final : Toolkit::UI::IViewData {
    std::string name = "on";
    int no = 9;
};
