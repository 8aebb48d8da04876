#pragma once

#include <memory>
#include <utility>

#include "views/IViewData.h"
#include "views/ViewRef.h"

namespace Toolkit::UI {

// One window of the history with the data it was opened with (ViewData::Empty without data).
struct NavigationEntry {
    ViewRef view;
    std::shared_ptr<IViewData> data;

    NavigationEntry() = default;
    NavigationEntry(ViewRef v, std::shared_ptr<IViewData> d)
        : view(std::move(v)), data(std::move(d)) {}
};

}  // namespace Toolkit::UI
