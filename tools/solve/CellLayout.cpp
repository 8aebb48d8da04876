/*
 * Turns the JSON text of a cell template and a match template into the sizes and the thirteen
 * match places needed for drawing. Sizes that are left out fall back to defaults, but a malformed
 * pair or a missing match position throws, so a returned layout has every place filled in. Game
 * does this once for the built-in templates and hands out the same layout from then on.
 */
#include "tools/solve/CellLayout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tools/solve/CellTemplates.h"

namespace {

// The fallback covers only a missing key or a rect that is not an object. A key that is there with
// the wrong shape throws.
std::array<double, 2> Pair(const nlohmann::json& rect, const char* key, std::array<double, 2> or_) {
    if (!rect.is_object() || !rect.contains(key)) {
        return or_;
    }
    const auto& value = rect.at(key);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw std::invalid_argument(std::string("\"") + key + "\" is not a pair of numbers");
    }
    return {value[0].get<double>(), value[1].get<double>()};
}

}  // namespace

CellLayout CellLayout::FromTemplates(std::string_view cellTemplate,
                                     std::string_view matchTemplate) {
    // With exceptions turned off, bad JSON comes back as a discarded value, so both texts are
    // reported through the one error below.
    const auto cell = nlohmann::json::parse(cellTemplate, nullptr, false);
    const auto match = nlohmann::json::parse(matchTemplate, nullptr, false);
    if (cell.is_discarded() || match.is_discarded() || !cell.is_object() || !match.is_object()) {
        throw std::invalid_argument("the cell or match template is not a JSON object");
    }
    CellLayout layout;
    const auto size = Pair(cell.value("rect", nlohmann::json::object()), "sizeDelta", {120, 200});
    layout.cellWidth = size[0];
    layout.cellHeight = size[1];
    const auto matchSize =
        Pair(match.value("rect", nlohmann::json::object()), "sizeDelta", {68, 13});
    layout.matchLength = matchSize[0];
    layout.matchThickness = matchSize[1];
    for (const auto& child : match.value("children", nlohmann::json::array())) {
        if (child.is_object() && child.value("name", "") == "Head") {
            // A head without a size becomes a square as wide as the match is thick. With no "Head"
            // child at all, the struct's own defaults stay.
            const auto head = Pair(child.value("rect", nlohmann::json::object()), "sizeDelta",
                                   {matchSize[1], matchSize[1]});
            layout.headLength = head[0];
            layout.headThickness = head[1];
        }
    }
    std::array<bool, 14> seen{};
    for (const auto& child : cell.value("children", nlohmann::json::array())) {
        if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) {
            continue;
        }
        const std::string name = child["name"];
        int position = 0;
        try {
            position = std::stoi(name);
        } catch (const std::exception&) {
            continue;
        }
        // std::stoi reads both "07" and "7b" as 7; turning the number back into text and comparing
        // rejects them, so only the plain names "1" to "13" count.
        if (position < 1 || position > 13 || std::to_string(position) != name) {
            continue;
        }
        const auto rect = child.value("rect", nlohmann::json::object());
        const auto at = Pair(rect, "anchoredPosition", {0, 0});
        const double rotation = rect.contains("rotation") && rect["rotation"].is_number()
                                    ? rect["rotation"].get<double>()
                                    : 0;
        layout.places[static_cast<std::size_t>(position)] = {at[0], at[1], rotation};
        seen[static_cast<std::size_t>(position)] = true;
    }
    // Without this check a missing position would keep its zeros and be drawn in the middle of the
    // cell.
    for (int position = 1; position <= 13; ++position) {
        if (!seen[static_cast<std::size_t>(position)]) {
            throw std::invalid_argument("the cell template has no match position " +
                                        std::to_string(position));
        }
    }
    return layout;
}

const CellLayout& CellLayout::Game() {
    // Built on the first call, and by one thread only. If building throws, the next call tries
    // again.
    static const CellLayout layout = FromTemplates(CellTemplates::Cell, CellTemplates::Match);
    return layout;
}
