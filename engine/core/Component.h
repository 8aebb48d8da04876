#pragma once

#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"

namespace Engine {

// Something attached to a node. Made only by Node::AddComponent (or a template), owned by its
// node, and gone with it. A component type that declares
//     using UniquePerNode = SomeBase;
// (SomeBase being itself or a base class) is refused by AddComponent when the node already
// carries a SomeBase; RectTransform and the view base use this.
class Component : public Object {
public:
    virtual ~Component();

    Node& GetNode() const { return *node; }
    Scene& GetScene() const;
    RectTransform& Transform() const;
    const std::string& Name() const;

    // Removes this component at the end of the frame. A node's RectTransform cannot be removed.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending; }

    // Same as GetNode().GetComponent<T>() (defined in Node.h).
    template <class T>
    T* GetComponent() const;

protected:
    // Picks up the node that AddComponent is building, so that constructors of derived types
    // can already reach their node. Constructing a component any other way is a logic error.
    Component();

private:
    friend class Node;
    friend class Scene;
    friend class Behaviour;
    Node* node;
    bool destroyPending = false;
    bool isBehaviour = false;
};

}  // namespace Engine
