#pragma once

#include <memory>

namespace Engine {

namespace Detail {
struct Anchor {
    bool alive = true;
};
}  // namespace Detail

// Base of everything in the scene tree (nodes and components). It carries a small shared anchor
// so that a Ref can tell whether the object still exists: the game keeps references to views,
// transitions and groups long after the frame they were made in, and a destroyed one must read
// as gone, not as a dangling pointer.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    Object() : anchor(std::make_shared<Detail::Anchor>()) {}
    ~Object() { anchor->alive = false; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<Detail::Anchor> anchor;
};

// A weak reference to a node or component: Get() is the object while it lives (also while its
// destruction is pending until the end of the frame) and nullptr once it has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object) {
        if (object) {
            anchor = static_cast<const Object*>(object)->anchor;
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return anchor && anchor->alive ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same object (or both empty/dead).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        anchor.reset();
        target = nullptr;
    }

private:
    std::shared_ptr<Detail::Anchor> anchor;
    T* target = nullptr;
};

}  // namespace Engine
