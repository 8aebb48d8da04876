#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Mesh.h"

namespace Engine {

class DrawList;

// Base of everything drawn on the canvas: a colour, a raycast-target flag (whether pointer
// hit-testing sees it) and a mesh over its rectangle. Derived graphics override
// OnPopulateMesh to draw something else; one that leaves the mesh empty draws nothing and
// still catches presses over its rectangle.
class Graphic : public Behaviour {
public:
    Graphic();

    Color GetColor() const { return color; }
    void SetColor(Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);

    // Asks for OnPopulateMesh before the next draw.
    void SetVerticesDirty() { meshDirty = true; }
    // The current mesh, rebuilt first if the look or the rectangle changed.
    const Mesh& CurrentMesh();

    // Whether a press at `local` (a point of the graphic's rectangle, in its own space) hits
    // it: by default everywhere in the rectangle; a graphic with a shape of its own narrows it.
    virtual bool IsRaycastLocationValid(Vec2 local) const {
        (void)local;
        return true;
    }

    // Adds this graphic to the frame's draw list, with `opacity` the product of the group
    // opacities above it. Text labels add text runs instead of a mesh.
    virtual void AddToDrawList(DrawList& list, float opacity);

protected:
    // Fills `mesh` (cleared before the call) in the graphic's own space: by default one quad
    // over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(Mesh& mesh);
    // Picture of the mesh item ("" for a plain colour).
    virtual std::string_view DrawPicture() const { return {}; }

private:
    Mesh mesh;
    Rect meshRect;
    Color color = Color::White();
    bool raycastTarget = true;
    bool meshDirty = true;
};

}  // namespace Engine
