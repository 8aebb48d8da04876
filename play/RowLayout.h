#pragma once

#include "engine/core/Behaviour.h"

// Lays the active children of its node out in one row, left to right in sibling order,
// centred, `spacing` apart; a row wider than the node is scaled down to fit. The play screen
// arranges the row of cells with it whenever it builds one.
class RowLayout : public Engine::Behaviour {
public:
    float spacing = 0;

    void Arrange();

protected:
    void Update() override;

private:
    std::size_t arrangedCount = 0;
};
