#pragma once

#include <memory>

#include "views/IViewData.h"

namespace Toolkit::UI {

// The data of a view opened without any: ViewData::Empty is what the manager passes and what
// the window history records then.
class ViewData final : public IViewData {
public:
    static inline const std::shared_ptr<ViewData> Empty = std::make_shared<ViewData>();
};

}  // namespace Toolkit::UI
