#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "views/IView.h"

namespace Toolkit::UI {

// A weak reference to a view: Get() is the view while its component lives and nullptr once it
// has been destroyed, so the loader, the history and the manager never call a view that went
// behind their backs.
class ViewRef {
public:
    ViewRef() = default;
    ViewRef(std::nullptr_t) {}
    ViewRef(IView<>* view) : view(view), component(view ? &view->ViewComponent() : nullptr) {}
    ViewRef(IView<>& view) : ViewRef(&view) {}

    IView<>* Get() const { return component ? view : nullptr; }
    IView<>* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The same object; a dead reference equals none.
    friend bool operator==(const ViewRef& a, const ViewRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ViewRef& a, const IView<>* b) { return a.Get() == b; }

private:
    IView<>* view = nullptr;
    Engine::Ref<Engine::Component> component;
};

}  // namespace Toolkit::UI
