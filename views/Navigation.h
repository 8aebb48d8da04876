#pragma once

#include <vector>

#include "views/NavigationEntry.h"

namespace Toolkit::UI {

// The window history: the windows in the order the manager opened them, the latest on top.
// The latest is the current window, the only one that may be open. The same view may stand in
// it more than once. Every operation takes constant time.
class Navigation {
public:
    Navigation() { histories.reserve(8); }

    int Count() const { return static_cast<int>(histories.size()); }
    // The view of the latest entry; nullptr when the history is empty (or that view is gone).
    IView<>* Current() const { return histories.empty() ? nullptr : histories.back().view.Get(); }
    void Add(NavigationEntry entry) { histories.push_back(std::move(entry)); }
    // Drops the latest entry, if any; `v` is not examined (the manager passes the current view).
    void Remove(const IView<>* v);
    // A copy of the latest entry; false and an entry with both fields empty when there is none.
    bool GetLatest(NavigationEntry& entry) const;

    // Bottom to top, for tests and tools.
    const std::vector<NavigationEntry>& Entries() const { return histories; }

private:
    std::vector<NavigationEntry> histories;
};

}  // namespace Toolkit::UI
