/*
 * Keeps the node tree: ownership, sibling order, activity and requests for destruction. Each node
 * sits in exactly one owning list, its parent's children or the scene's roots, and SiblingList
 * picks that list from the parent pointer, so moves depend on when the pointer changes. SetActive
 * and SetParent both end in ApplyActive, which carries the effective activity down the subtree and
 * tells the scene of each change. Destroy only marks the node and queues it with the scene; the
 * destructor does the actual teardown.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Format.h"

namespace Engine {

Node::Node(Key, Scene& owner, std::string nodeName, Node* parentNode)
    : scene(&owner), parent(parentNode), name(std::move(nodeName)) {
    activeInHierarchy = parent ? parent->activeInHierarchy : true;
    Node*& building = Detail::NodeUnderConstruction();
    // The RectTransform's constructor finds its node through this slot. The outer value is put
    // back because a node may be created while another node's component is still being
    // constructed.
    Node* const outer = std::exchange(building, this);
    auto rect = std::make_unique<RectTransform>();
    building = outer;
    transform = rect.get();
    // Added directly, not through Attach, so the scene gets no ComponentAttached call for it.
    // Being first in the list also makes it the last component destroyed.
    components.push_back(std::move(rect));
    ++scene->nodeCount;
}

Node::~Node() {
    // Children first, then components last-added first, the RectTransform last of all.
    while (!children.empty()) {
        children.pop_back();
    }
    while (!components.empty()) {
        components.pop_back();
    }
    --scene->nodeCount;
}

Node& Node::Child(std::size_t index) const {
    if (index >= children.size()) {
        throw std::out_of_range(Format("child index {0} out of range for '{1}' ({2} children)",
                                       index, name, children.size()));
    }
    return *children[index];
}

Node& Node::CreateChild(std::string childName) {
    return scene->CreateNode(std::move(childName), this);
}

Component& Node::ComponentAt(std::size_t index) const {
    if (index >= components.size()) {
        throw std::out_of_range(Format("component index {0} out of range for '{1}'", index, name));
    }
    return *components[index];
}

// The result follows the current parent, so a call before and a call after changing the pointer
// give different lists.
std::vector<std::unique_ptr<Node>>& Node::SiblingList() const {
    return parent ? parent->children : scene->roots;
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    auto& siblings = SiblingList();
    const std::size_t from = SiblingIndex();
    // Clamped to the last place: with 4 siblings, index 9 becomes 3. The list holds at least this
    // node, so the subtraction cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) {
        return;
    }
    if (from < to) {
        // Rotates the range left by one, shifting those between forward: in A B C D, moving A from
        // 0 to 2 gives B C A D.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        // Rotates right by one instead: in A B C D, moving D from 3 to 1 gives A D B C.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
    scene->MarkStructureChanged();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(SiblingList().size());
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = parent; node; node = node->parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void Node::SetParent(Node* newParent, bool keepWorldPlacement) {
    // A cycle would make every walk up the parent pointers endless, so this is refused before
    // anything is changed.
    if (newParent == this || (newParent && newParent->IsDescendantOf(*this))) {
        throw std::invalid_argument(
            Format("newParent: '{0}' cannot become a child of itself or of its descendant", name));
    }
    if (newParent && newParent->scene != scene) {
        throw std::invalid_argument("newParent: belongs to another scene");
    }
    if (newParent == parent) {
        return;
    }
    // Read while the old parent still applies; after the move these would give the placement under
    // the new one.
    const Vec3 worldPosition = transform->Position();
    const Quat worldRotation = transform->Rotation();
    const Vec3 worldScale = transform->LossyScale();

    auto& from = SiblingList();
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this node. The pointer
    // changes only after that, so the next SiblingList call gives the new list.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    SiblingList().push_back(std::move(self));
    transform->Changed();

    if (keepWorldPlacement) {
        transform->SetPosition(worldPosition);
        transform->SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->transform->LossyScale() : Vec3{1, 1, 1};
        Vec3 local = transform->LocalScale();
        // World scale 2 under a parent of scale 4 needs local scale 0.5. An axis on which the
        // parent's scale is zero cannot be solved and keeps its local value.
        if (parentScale.x != 0)
            local.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0)
            local.y = worldScale.y / parentScale.y;
        if (parentScale.z != 0)
            local.z = worldScale.z / parentScale.z;
        transform->SetLocalScale(local);
    }
    // The new parent may differ in activity, so hooks can run here, once the placement is final.
    ApplyActive(parent ? parent->activeInHierarchy : true);
    scene->MarkStructureChanged();
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Panel//Button" finds the same node as "Panel/Button".
        if (part.empty()) {
            continue;
        }
        const Node* next = nullptr;
        // The first child of that name wins and there is no backtracking: if two are called
        // "Panel", a "Button" under the second is not found.
        for (const auto& child : node->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* node = this; node; node = node->parent) {
        chain.push_back(node);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->name;
    }
    return path;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    ApplyActive(parent ? parent->activeInHierarchy : true);
    scene->MarkStructureChanged();
}

void Node::ApplyActive(bool parentActive) {
    const bool now = parentActive && activeSelf;
    // No change here means none below, so the descent stops. An inactive node whose parent gets
    // activated keeps its whole subtree untouched.
    if (now == activeInHierarchy) {
        return;
    }
    activeInHierarchy = now;
    scene->NodeActivityChanged(*this, now);
    // Children follow whatever this node is after its own hooks ran.
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Children are reached by index and the size is read again each round, so a hook that adds
        // children does not invalidate the loop.
        children[i]->ApplyActive(activeInHierarchy);
    }
}

void Node::Destroy() {
    // A pending ancestor counts too, since it takes this node with it.
    if (IsDestroyPending()) {
        return;
    }
    destroyPending = true;
    scene->RequestDestroy(*this);
}

bool Node::IsDestroyPending() const {
    for (const Node* node = this; node; node = node->parent) {
        if (node->destroyPending) {
            return true;
        }
    }
    return false;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved away, and stays valid when the vector
    // grows because the component itself does not move.
    Component& attached = *component;
    components.push_back(std::move(component));
    // Told only once the component is in the list, so code run from here can already find it with
    // GetComponent.
    scene->ComponentAttached(attached);
    return attached;
}

void Node::RefuseDuplicate(const std::type_info& group) const {
    throw std::logic_error(Format("'{0}' already has a component of kind {1}; only one is allowed",
                                  Path(), group.name()));
}

}  // namespace Engine
