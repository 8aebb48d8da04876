#pragma once

namespace Toolkit::UI {

// Marker of the records a view is opened with (View<K> takes a K implementing it).
class IViewData {
public:
    virtual ~IViewData() = default;

protected:
    IViewData() = default;
    IViewData(const IViewData&) = default;
    IViewData& operator=(const IViewData&) = default;
};

}  // namespace Toolkit::UI
