#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "signals/Handler.h"
#include "views/ViewClass.h"

namespace Toolkit::UI {

// A callback of a view's animation events: one method bound to one owner, taking the view.
// Two callbacks are equal when they call the same method on the same owner, so a callback can
// remove itself with one made anew the same way. Made from a plain pointer it does not own the
// owner; made from a shared pointer it keeps the owner alive while it is registered (the
// manager's small per-request objects live that way).
class ViewCallback {
public:
    ViewCallback() = default;

    template <auto M, class Owner>
    static ViewCallback Of(Owner* owner) {
        ViewCallback callback;
        callback.handler = Toolkit::Signal::Handler<IView<>&>::template Of<M>(owner);
        return callback;
    }
    template <auto M, class Owner>
    static ViewCallback Of(std::shared_ptr<Owner> owner) {
        ViewCallback callback = Of<M>(owner.get());
        callback.keep = std::move(owner);
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(handler); }
    void operator()(IView<>& view) const { handler(view); }
    // "ViewMgr.OpenWindowFinished", for diagnostics.
    std::string Name() const { return handler.Name(); }

    friend bool operator==(const ViewCallback& a, const ViewCallback& b) {
        return a.handler == b.handler;
    }

private:
    Toolkit::Signal::Handler<IView<>&> handler;
    std::shared_ptr<void> keep;
};

// A multicast event of a view: callbacks run in the order they were added; the same callback
// added twice runs twice; Remove takes out one occurrence (the latest added) and ignores one
// that is not there.
class ViewEvent {
public:
    // A null callback is a std::invalid_argument naming "callback".
    void Add(ViewCallback callback);
    void Remove(const ViewCallback& callback);
    void Clear() { callbacks.clear(); }
    std::size_t Count() const { return callbacks.size(); }
    bool Contains(const ViewCallback& callback) const;

    // Calls the callbacks registered when the call begins: one that removes itself, or adds or
    // removes others, changes what the next Invoke calls. An exception from a callback leaves
    // at once, skipping the rest.
    void Invoke(IView<>& view) const;

private:
    std::vector<ViewCallback> callbacks;
};

}  // namespace Toolkit::UI
