#pragma once

#include "engine/ui/Graphic.h"

// The hit area of one match position, drawn as nothing. Its rectangle is made large enough to
// reach over the whole cell; a press counts for it only inside its cell's box (the cell's
// rectangle grown by `margin`, half the gap to the next cell across and some room above and
// below, half the gap to the next line of a wrapped row) and only where no other match of the
// cell is nearer. So every match standing in a cell gets all the room the cell can give it,
// and a press picks the match nearest to it.
class MatchHitArea final : public Engine::Graphic {
public:
    Engine::Vec2 margin{7, 30};

    MatchHitArea();

    bool IsRaycastLocationValid(Engine::Vec2 local) const override;

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override { (void)mesh; }
};
