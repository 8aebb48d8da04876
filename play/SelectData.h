#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "play/SelectItem.h"
#include "views/IViewData.h"

// The picker's input: the candidates in ascending code order, and what to do with the choice.
class SelectData final : public Toolkit::UI::IViewData {
public:
    SelectData() = default;
    SelectData(std::vector<SelectItem> candidates, std::function<void(std::int32_t)> select)
        : items(std::move(candidates)), onSelect(std::move(select)) {}

    std::vector<SelectItem> items;
    std::function<void(std::int32_t)> onSelect;
    // The matches already standing in the candidates' cell, so that each option can show the
    // whole cell as it would read.
    std::vector<SelectItem> standing;
};
