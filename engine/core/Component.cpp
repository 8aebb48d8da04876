/*
 * Binds a component to its node through a per-thread slot read during construction, and hands its
 * removal to the scene.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace Engine {

// Returned by reference so that the node code can set the slot and afterwards restore the previous
// value.
Node*& Detail::NodeUnderConstruction() {
    thread_local Node* node = nullptr;
    return node;
}

Component::Component() : node(Detail::NodeUnderConstruction()) {
    if (node == nullptr) {
        throw std::logic_error("a component is made by Node::AddComponent, not on its own");
    }
}

Component::~Component() = default;

Scene& Component::GetScene() const {
    return node->GetScene();
}

RectTransform& Component::Transform() const {
    return node->Transform();
}

const std::string& Component::Name() const {
    return node->Name();
}

void Component::Destroy() {
    if (this == node->transform) {
        throw std::logic_error("a node's RectTransform cannot be destroyed; destroy the node");
    }
    // A repeated call, or one under a node already going, requests nothing further.
    if (destroyPending || node->IsDestroyPending()) {
        return;
    }
    destroyPending = true;
    node->scene->RequestDestroy(*this);
}

}  // namespace Engine
