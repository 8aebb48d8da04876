#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace Engine {

class Scene;

// What the system's back gesture closes (a browser's back button, a phone's back swipe): a
// view that goes on Back holds a place here while it is open. A platform with a navigation
// history of its own (the browser) keeps one history entry per place held, so that going back
// there closes the view instead of leaving the game; it hands the gesture to the game as its
// Back key.
class BackStack final : public SceneSystem {
public:
    explicit BackStack(Scene& scene);
    static BackStack& Of(Scene& scene);

    // Holding twice is one place; releasing what is not held does nothing.
    void Hold(const void* owner);
    void Release(const void* owner);
    std::size_t Depth() const { return owners.size(); }

private:
    std::vector<const void*> owners;
};

}  // namespace Engine
