#include "views/ViewEvent.h"

#include <algorithm>
#include <stdexcept>

namespace Toolkit::UI {

void ViewEvent::Add(ViewCallback callback) {
    if (!callback) {
        throw std::invalid_argument("callback: a view event needs a callback");
    }
    callbacks.push_back(std::move(callback));
}

void ViewEvent::Remove(const ViewCallback& callback) {
    const auto found = std::find(callbacks.rbegin(), callbacks.rend(), callback);
    if (found != callbacks.rend()) {
        callbacks.erase(std::next(found).base());
    }
}

bool ViewEvent::Contains(const ViewCallback& callback) const {
    return std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end();
}

void ViewEvent::Invoke(IView<>& view) const {
    if (callbacks.empty()) {
        return;
    }
    // A copy: callbacks remove themselves as they run, and the copy keeps an owned callback's
    // object alive until its call has returned.
    const std::vector<ViewCallback> running = callbacks;
    for (const ViewCallback& callback : running) {
        callback(view);
    }
}

}  // namespace Toolkit::UI
