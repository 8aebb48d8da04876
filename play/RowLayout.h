#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

// Lays the active children of its node out in a row, left to right in sibling order, centred,
// `spacing` apart. A row wider than the node is scaled down to fit; a short one is scaled up to
// fill the node, at most `maxScale` times and no taller than the node.
//
// With `maxLines` above 1 the row may also wrap onto further lines, `lineSpacing` apart, when
// that lets its children grow: a long row on a narrow, tall node then uses the node's height
// as well as its width. It wraps only where SetBreaks allows, at the best places it names, and
// only for a clearly larger scale; lines are centred, and the block of lines too.
//
// The play screen arranges the row of cells with it whenever it builds one; the row is
// arranged again when its node changes size (the screen turned or the window was resized).
class RowLayout : public Engine::Behaviour {
public:
    float spacing = 0;
    float maxScale = 1;
    int maxLines = 1;
    float lineSpacing = 0;

    // How good a place for a line break lies before each child: `before[i]` for a break before
    // child i (the first entry is not used); 0 forbids one there, and higher is better. Without
    // it a break may go anywhere. Counts children whether active or not.
    void SetBreaks(std::vector<std::int32_t> before) { breaks = std::move(before); }

    void Arrange();
    // The lines of the last arrangement, as the number of children on each.
    const std::vector<std::size_t>& Lines() const { return lines; }

protected:
    void Update() override;

private:
    std::size_t arrangedCount = 0;
    Engine::Vec2 arrangedSize{};
    std::vector<std::int32_t> breaks;
    std::vector<std::size_t> lines;
};
