#pragma once

#include <cstdint>
#include <vector>

#include "play/Fwd.h"

// What letting go of the held match would do, as the play screen decides it. The drop itself
// and the preview shown while the match is held are made from the same plan, so what the
// player sees is what happens.
struct DropPlan {
    enum class Kind : std::uint8_t {
        // No match is held, or there is no row to land on.
        None,
        // Over the delete area: the match is taken away.
        Delete,
        // It flies to `code` of `cell`: the nearest position, or back home when that one is
        // taken (then `nearestCell` and `nearestCode` tell which one was nearest).
        Land,
        // Several positions of `cell` are as near: the picker asks among `codes`.
        Choose,
    };

    Kind kind = Kind::None;
    MatchCell* cell = nullptr;
    std::int32_t code = -1;
    MatchCell* nearestCell = nullptr;
    std::int32_t nearestCode = -1;
    // Choose: the candidates, in ascending order.
    std::vector<std::int32_t> codes;

    bool SendsHome() const {
        return kind == Kind::Land && (nearestCell != cell || nearestCode != code);
    }
};
