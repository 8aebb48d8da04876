#pragma once

#include "engine/core/Behaviour.h"

// Lays the active children of its node out in one row, left to right in sibling order,
// centred, `spacing` apart. A row wider than the node is scaled down to fit; a short one is
// scaled up to fill the node's width, at most `maxScale` times and no taller than the node.
// The play screen arranges the row of cells with it whenever it builds one.
class RowLayout : public Engine::Behaviour {
public:
    float spacing = 0;
    float maxScale = 1;

    void Arrange();

protected:
    void Update() override;

private:
    std::size_t arrangedCount = 0;
};
