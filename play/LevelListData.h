#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "views/IViewData.h"

// One level as the level list shows it.
struct LevelListRow {
    std::string title;
    // The moves each equation of the level gives.
    int moves = 0;
    std::size_t equations = 0;
};

// The level list's input: every level in play order, the one being played (an index into
// `rows`; none past the end, as after the last level), and what choosing one does.
class LevelListData final : public Toolkit::UI::IViewData {
public:
    LevelListData() = default;
    LevelListData(std::vector<LevelListRow> levels, std::size_t playing,
                  std::function<void(std::size_t)> choose)
        : rows(std::move(levels)), current(playing), onChoose(std::move(choose)) {}

    std::vector<LevelListRow> rows;
    std::size_t current = 0;
    std::function<void(std::size_t)> onChoose;
};
