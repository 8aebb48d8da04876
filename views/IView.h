#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Fwd.h"
#include "views/IViewData.h"
#include "views/PanelProperty.h"
#include "views/ViewClass.h"
#include "views/ViewEvent.h"
#include "views/ViewType.h"
#include "views/WindowProperty.h"

namespace Toolkit::UI {

// How the manager, the loader and the history handle a view (IView<>), and a view that takes
// data of type K (IView<K>). IView<K> is exactly K: a view of SuccessData is no IView<IViewData>.
template <>
class IView<> {
public:
    virtual ~IView() = default;

    virtual UI::ViewType ViewType() const = 0;
    virtual const UI::PanelProperty& PanelProperty() const = 0;
    virtual const UI::WindowProperty& WindowProperty() const = 0;
    // True while opening or open.
    virtual bool IsOpen() const = 0;
    // Run with the view when an open (close) completes; not for an interrupted one.
    virtual ViewEvent& OnOpenAnimFinished() = 0;
    virtual ViewEvent& OnCloseAnimFinished() = 0;
    virtual void Open() = 0;
    // `isDestroy`: destroy the view object when the close completes.
    virtual void Close(bool isDestroy) = 0;
    // To the front of its siblings.
    virtual void SetTop() = 0;
    // To sibling position `order` (std::out_of_range when negative).
    virtual void SetOrder(int order) = 0;

    // Whether the latest effective close asked for the object's destruction.
    virtual bool DestroyAfterClosing() const = 0;
    // The component that is this view (a view is always one): its object and its liveness.
    virtual Engine::Component& ViewComponent() = 0;
    virtual const Engine::Component& ViewComponent() const = 0;

protected:
    IView() = default;
    IView(const IView&) = default;
    IView& operator=(const IView&) = default;
};

template <class K>
requires std::derived_from<K, IViewData>
class IView<K> : public virtual IView<> {
public:
    // Empty (null) until the manager sets it, before it opens the view.
    virtual const std::shared_ptr<K>& Data() const = 0;
    virtual void SetData(std::shared_ptr<K> value) = 0;
};

}  // namespace Toolkit::UI
