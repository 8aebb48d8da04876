#pragma once

#include <array>
#include <string_view>

// Where the game draws each match of a cell, from the cell template (assets/UI/MatchCell.json)
// and the match template (assets/UI/Match.json) as they were when the tool was built.
struct CellLayout {
    struct Place {
        double x = 0;  // from the cell's centre, y upward, as in the templates
        double y = 0;
        double rotation = 0;  // degrees, anticlockwise
    };
    double cellWidth = 120;
    double cellHeight = 200;
    double matchLength = 68;
    double matchThickness = 13;
    double headLength = 14;
    double headThickness = 16;
    std::array<Place, 14> places{};  // by match position 1 to 13; [0] unused

    // The layout read from the two templates' texts; std::invalid_argument naming what is
    // missing when one of them does not describe a cell with thirteen positions.
    static CellLayout FromTemplates(std::string_view cellTemplate, std::string_view matchTemplate);
    // The layout of the templates built into the tool.
    static const CellLayout& Game();
};
