/*
 * Treats the back of the vector as the top of the history; both operations accept an empty one.
 */
#include "views/Navigation.h"

namespace Toolkit::UI {

void Navigation::Remove(const IView<>* /*v*/) {
    if (!histories.empty()) {
        histories.pop_back();
    }
}

bool Navigation::GetLatest(NavigationEntry& entry) const {
    if (histories.empty()) {
        entry = NavigationEntry();
        return false;
    }
    entry = histories.back();
    return true;
}

}  // namespace Toolkit::UI
