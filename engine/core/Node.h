#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"

namespace Engine {

namespace Detail {
// The node AddComponent is building a component for (read by Component's constructor).
Node*& NodeUnderConstruction();
}  // namespace Detail

// A node of the UI object tree: a name, an active flag, a parent and ordered children (later
// siblings are drawn in front), an engine layer number, a RectTransform and components.
// Nodes are made by Scene::CreateNode, Node::CreateChild or a template and owned by their
// parent (roots by the scene). Destroy() takes effect at the end of the frame, children with it.
class Node final : public Object {
public:
    ~Node();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Scene& GetScene() const { return *scene; }
    RectTransform& Transform() const { return *transform; }

    // --- tree -------------------------------------------------------------------------------
    Node* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    // Child at `index`; std::out_of_range when there is none.
    Node& Child(std::size_t index) const;
    Node& CreateChild(std::string childName);
    // Moves this node under `newParent` (nullptr: a root of the scene) as its last child. With
    // `keepWorldPlacement` the world position, rotation and scale stay as they were; otherwise
    // the local placement (anchors, offsets, local rotation and scale) is kept. Making a node
    // a child of itself or of one of its descendants is a std::invalid_argument.
    void SetParent(Node* newParent, bool keepWorldPlacement = true);
    std::size_t SiblingIndex() const;
    // Moves among the siblings; indices past the end mean last.
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const Node& ancestor) const;
    // Finds a descendant by a path of names separated by '/' ("Panel/Button"); "" is this node.
    Node* Find(std::string_view path) const;
    // Names from the root down, separated by '/'.
    std::string Path() const;

    // --- activity ---------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // Destruction at the end of the frame (the scene's destruction step), with every child.
    void Destroy();
    // True from the Destroy() call (or an ancestor's) until the node is gone.
    bool IsDestroyPending() const;

    // --- components -------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This node first, then its descendants depth first in sibling order; inactive nodes only
    // when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t index) const;

    // Engine internals -----------------------------------------------------------------------
    struct Key {
    private:
        friend class Scene;
        friend class Node;
        Key() = default;
    };
    Node(Key, Scene& owner, std::string nodeName, Node* parentNode);

private:
    friend class Scene;
    friend class Component;
    friend class Behaviour;
    friend class RectTransform;

    Component& Attach(std::unique_ptr<Component> component);
    void RefuseDuplicate(const std::type_info& group) const;
    void ApplyActive(bool parentActive);
    std::vector<std::unique_ptr<Node>>& SiblingList() const;

    Scene* scene;
    Node* parent;
    std::string name;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform* transform = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyPending = false;
};

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (requires { typename T::UniquePerNode; }) {
        if (GetComponent<typename T::UniquePerNode>() != nullptr) {
            RefuseDuplicate(typeid(typename T::UniquePerNode));
        }
    }
    Node*& building = Detail::NodeUnderConstruction();
    Node* const outer = std::exchange(building, this);
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        building = outer;
        throw;
    }
    building = outer;
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            out.push_back(match);
        }
    }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    struct Walk {
        static void Visit(const Node& node, bool inactiveToo, std::vector<T*>& out) {
            if (!inactiveToo && !node.activeInHierarchy) {
                return;
            }
            node.GetComponents<T>(out);
            for (const auto& child : node.children) {
                Visit(*child, inactiveToo, out);
            }
        }
    };
    Walk::Visit(*this, includeInactive, found);
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* node = this; node; node = node->parent) {
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node->GetComponent<T>();
}

}  // namespace Engine
