/*
 * Keeps a list of distinct, non-null owners, each known by its address alone and not dereferenced.
 */
#include "engine/ui/BackStack.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace Engine {

BackStack::BackStack(Scene& scene) : SceneSystem(scene) {}

BackStack& BackStack::Of(Scene& scene) {
    return scene.System<BackStack>();
}

void BackStack::Hold(const void* owner) {
    if (owner && std::find(owners.begin(), owners.end(), owner) == owners.end()) {
        owners.push_back(owner);
    }
}

void BackStack::Release(const void* owner) {
    // With no match, remove returns the end and nothing is erased.
    owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
}

}  // namespace Engine
