/*
 * Sets a group's opacity and raycast flag; only the flag marks the structure changed, since the
 * canvas caches it but reads opacity on each build.
 */
#include "engine/ui/OpacityGroup.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace Engine {

OpacityGroup::OpacityGroup() {
    Canvas::Of(GetScene());
}

void OpacityGroup::SetOpacity(float value) {
    opacity = value > 0 ? std::min(value, 1.0f) : 0.0f;
}

void OpacityGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts != value) {
        blocksRaycasts = value;
        GetScene().MarkStructureChanged();
    }
}

}  // namespace Engine
