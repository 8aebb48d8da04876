#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/resources/Fwd.h"

// The characters of the game drawn in matches, exactly as the board draws them: each one a
// cell made from the play screen's cell template, showing the form a new equation shows. The
// help view carries one, so a player sees which shapes count (a 7 of three matches, a 9 with
// its tail). Each row node gets a cell per character of its text, laid out by the row's
// RowLayout if it has one; the chart takes no pointer input.
class GlyphChart final : public Engine::Behaviour {
public:
    struct Row {
        Engine::Node* node = nullptr;
        std::string characters;
    };

    std::shared_ptr<const Engine::Template> matchCell;
    std::vector<Row> rows;

    // The cells made, row after row (empty until the chart has started).
    std::size_t CellCount() const { return made; }

protected:
    void Start() override;

private:
    std::size_t made = 0;
};
