#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/Fwd.h"
#include "signals/SignalWrap.h"
#include "views/IView.h"
#include "views/ViewState.h"
#include "views/ViewTransition.h"

namespace Toolkit::UI {

template <class... T>
class View;

void ReadViewSettings(View<>& view, const Engine::TemplateSettings& settings);

// The view base: the one component of a view object that owns its open/close cycle.
//
//   class HelpView final : public Toolkit::UI::View<> { ... };          // a view
//   class SuccessView final : public Toolkit::UI::View<SuccessData> { ... };  // one with data
//
// Its kind, panel and window settings and its transition come from the template. Game code
// never opens or closes a view itself: ViewMgr does, through IView. A concrete view overrides
// the hooks:
//   OnAwake        once, when the component first wakes (as the object is made from an active
//                  template, otherwise at its first activation, inside the first open);
//   OnPrepareOpen  at the start of every effective open, before the object is shown;
//   OnOpen         when an open completes (after the OnOpenAnimFinished callbacks);
//   OnClose        when a close completes (after the OnCloseAnimFinished callbacks), before
//                  the object is hidden or destroyed.
// Open  on an opening or open view and Close on a closing or closed one do nothing. An open
// interrupts a running close and a close a running open: the interrupted one never completes.
template <>
class View<> : public Engine::Behaviour, public virtual IView<> {
public:
    // An object carries at most one view.
    using UniquePerNode = View<>;

    View();
    ~View() override;

    UI::ViewType ViewType() const final { return viewType; }
    const UI::PanelProperty& PanelProperty() const final { return panelProperty; }
    const UI::WindowProperty& WindowProperty() const final { return windowProperty; }
    bool IsOpen() const final {
        return viewState == ViewState::OpenAnimating || viewState == ViewState::Open;
    }
    ViewEvent& OnOpenAnimFinished() final { return onOpenAnimFinished; }
    ViewEvent& OnCloseAnimFinished() final { return onCloseAnimFinished; }
    bool DestroyAfterClosing() const final { return destroyAfterClosing; }
    Engine::Component& ViewComponent() final { return *this; }
    const Engine::Component& ViewComponent() const final { return *this; }

    ViewState State() const { return viewState; }
    // The transition that animates this view; nullptr when it has none (or it was destroyed).
    ViewTransition* Transition() const { return viewTransition.Get(); }

protected:
    virtual void OnAwake() {}
    virtual void OnPrepareOpen() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}

    // The signal of type S from the one registry all views share: every view gets the same
    // object for the same S. (Inside a view this name hides the namespace Toolkit::Signal;
    // write that one out in full: Toolkit::Signal::Bind<&MyView::OnMsg>(this).)
    template <Toolkit::Signal::RegistrySignal S>
    static S& Signal() {
        return Signals().Get<S>();
    }

    void Awake() final;
    void OnDestroy() final;

private:
    friend void ReadViewSettings(View<>& view, const Engine::TemplateSettings& settings);

    void Open() final;
    void Close(bool isDestroy) final;
    void SetTop() final;
    void SetOrder(int order) final;

    void OpenAnimFinished();
    void CloseAnimFinished();
    ViewTransition* LiveTransition() const;
    static Toolkit::Signal::SignalWrap& Signals();

    UI::ViewType viewType = UI::ViewType::Panel;
    UI::PanelProperty panelProperty;
    UI::WindowProperty windowProperty;
    Engine::Ref<ViewTransition> viewTransition;
    ViewEvent onOpenAnimFinished;
    ViewEvent onCloseAnimFinished;
    ViewState viewState = ViewState::Close;
    bool destroyAfterClosing = false;
};

// A view opened with data of type K (a class implementing IViewData). The manager sets Data
// before it opens the view, so OnPrepareOpen and OnOpen see the data of this open.
template <class K>
requires std::derived_from<K, IViewData>
class View<K> : public View<>, public virtual IView<K> {
public:
    using DataType = K;

    const std::shared_ptr<K>& Data() const final { return data; }
    void SetData(std::shared_ptr<K> value) final { data = std::move(value); }

private:
    std::shared_ptr<K> data;
};

namespace Detail {
template <class K>
std::type_identity<K> DataTypeOf(const View<K>*);
}  // namespace Detail

// A view class: a component implementing IView<>.
template <class T>
concept ViewClassType = std::derived_from<T, IView<>> && std::derived_from<T, Engine::Component>;

// A view class derived from View<K> for some data class K.
template <class T>
concept DataViewClass = ViewClassType<T> && requires(const T* view) {
    Detail::DataTypeOf(view);
};

// The K of a DataViewClass.
template <DataViewClass T>
using ViewDataType = typename decltype(Detail::DataTypeOf(std::declval<const T*>()))::type;

}  // namespace Toolkit::UI
