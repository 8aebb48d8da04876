#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A magnifying glass: over its rectangle it shows what is drawn before it, enlarged `zoom`
// times about the world point `source`, which lands on the rectangle's middle. It adds one
// loupe item to the draw list and no mesh; a frame round it is its children's to draw. It
// catches no presses.
class Loupe final : public Graphic {
public:
    float zoom = 2;
    Vec3 source;

    Loupe();

    void AddToDrawList(DrawList& list, float opacity) override;

protected:
    void OnPopulateMesh(Mesh& mesh) override { (void)mesh; }
};

}  // namespace Engine
