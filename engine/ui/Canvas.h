#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Fwd.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Vector.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Fwd.h"

namespace Engine {

// The scene's drawing and hit-testing of graphics. It keeps the active, enabled graphics in
// draw order (depth first, a node before its children, later siblings in front), rebuilt only
// when the scene's structure changes, and builds the draw list in the frame's draw step.
class Canvas final : public SceneSystem {
public:
    explicit Canvas(Scene& scene);
    static Canvas& Of(Scene& scene);

    // The last frame's draw list.
    const DrawList& GetDrawList() const { return drawList; }
    // Rebuilds the draw list now (the frame does this in its draw step).
    void BuildDrawList();

    // The back end's font, which labels measure their text with (null: the fixed-advance
    // measurer of headless scenes). It must outlive the scene or be unset first.
    void SetTextMeasurer(TextMeasurer* measurer) { textMeasurer = measurer; }
    TextMeasurer* GetTextMeasurer() const { return textMeasurer; }

    // The front-most graphic under a screen point that takes part in hit-testing: raycast
    // target, enabled, on an active node, not under a group that lets rays through, and with
    // the point inside its rectangle. nullptr when there is none.
    Graphic* Raycast(Vec2 screenPoint);
    // Every such graphic under the point, front-most first.
    void RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& hits);

    // Graphics in draw order (for tests and tools).
    std::size_t GraphicCount();

    void Draw() override;

private:
    struct GroupEntry {
        OpacityGroup* group;
        int parent;
        float opacity;
    };
    struct GraphicEntry {
        Graphic* graphic;
        int group;
        bool raycastable;
    };
    void Refresh();
    void Collect(Node& node, int group, bool raycastable);
    bool Hits(const GraphicEntry& entry, const Ray& ray) const;

    DrawList drawList;
    TextMeasurer* textMeasurer = nullptr;
    std::vector<GroupEntry> groups;
    std::vector<GraphicEntry> graphics;
    std::uint64_t seenVersion = 0;
};

}  // namespace Engine
