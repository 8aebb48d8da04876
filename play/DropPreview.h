#pragma once

#include <vector>

#include "engine/core/Fwd.h"
#include "engine/math/Affine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mesh.h"
#include "play/DropPlan.h"
#include "play/Fwd.h"

// Shows, while a match is held, what letting go would do: every free position of the row as a
// faint outline (a faint ring where several positions cross), a ghost of the match on the position
// it would land on, in that position's orientation (with the nearest position outlined as taken
// when it sends the match home), and a ring at the centre of a cell whose positions the picker
// would offer. It draws over the row and catches no presses.
class DropPreview final : public Engine::Graphic {
public:
    Engine::Color outlineColor{1, 1, 1, 0.2f};
    Engine::Color takenColor{0.88f, 0.35f, 0.29f, 0.85f};
    Engine::Color ringColor{0.96f, 0.77f, 0.26f, 0.95f};
    // The ghost is the held match drawn at this opacity.
    float ghostAlpha = 0.55f;
    // Line width of the outlines and the ring, in the row's own units.
    float lineWidth = 3;

    DropPreview();

    // Draws the preview of `plan` for the match `held` over `row`.
    void Show(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
              const DropPlan& plan);
    void Hide();
    bool Showing() const { return !world.Empty(); }

    enum class Part : unsigned char { Outline, SharedSpot, Ghost, Taken, Ring };
    struct Shape {
        Part part;
        // Outline, Ghost, Taken: the position it stands on; Ring: the ring's centre.
        Engine::Vec3 at;
        // Outline, Ghost, Taken: the position's rotation against the world x axis, as a unit
        // direction of the match's length.
        Engine::Vec3 along;
    };
    const std::vector<Shape>& Shapes() const { return shapes; }

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;

private:
    // Everything the picture depends on; while it stays the same, so does the picture.
    void Describe(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
                  const DropPlan& plan, std::vector<float>& out) const;
    void Build(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
               const DropPlan& plan);
    void AddFrame(const Engine::Affine& space, const Engine::Rect& rect, float width,
                  Engine::Color color);
    void AddFilled(const Engine::Affine& space, const Engine::Rect& rect, Engine::Color color);
    void AddRing(const Engine::Vec3& centre, float radius, float width, int segments,
                 Engine::Color color);
    void AddGhost(const Engine::RectTransform& held, const Engine::Affine& position);

    // The picture in world space; the mesh is this seen from the graphic's own space.
    Engine::Mesh world;
    std::vector<Shape> shapes;
    std::vector<float> shown;
    std::vector<float> asked;
};
