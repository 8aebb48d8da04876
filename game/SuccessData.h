#pragma once

#include <functional>
#include <utility>

#include "views/IViewData.h"

// What the success screen's button does before the screen closes.
class SuccessData final : public Toolkit::UI::IViewData {
public:
    SuccessData() = default;
    explicit SuccessData(std::function<void()> click) : onClick(std::move(click)) {}

    std::function<void()> onClick;
};
