/*
 * Drives a view through its open and close cycle. Open and Close hand the work to the live
 * transition, whose completion calls OpenAnimFinished or CloseAnimFinished; without one, these run
 * within the same call. Interruption relies on the transition dropping the completion of the
 * animation it replaces, since the finish methods do not check the state.
 */
#include "views/View.h"

#include <stdexcept>

#include "engine/core/Node.h"

namespace Toolkit::UI {

View<>::View() = default;
View<>::~View() = default;

Toolkit::Signal::SignalWrap& View<>::Signals() {
    static Toolkit::Signal::SignalWrap signals;
    return signals;
}

void View<>::Awake() {
    OnAwake();
}

void View<>::OnDestroy() {
    onOpenAnimFinished.Clear();
    onCloseAnimFinished.Clear();
}

ViewTransition* View<>::LiveTransition() const {
    ViewTransition* transition = viewTransition.Get();
    // A transition on its way out would be stopped before it could finish: count it as gone.
    if (transition == nullptr || transition->IsDestroyPending() ||
        transition->GetNode().IsDestroyPending()) {
        return nullptr;
    }
    return transition;
}

void View<>::Open() {
    if (IsOpen()) {
        return;
    }
    OnPrepareOpen();
    ViewTransition* transition = LiveTransition();
    if (transition == nullptr) {
        GetNode().SetActive(true);
        OpenAnimFinished();
        return;
    }
    // Set before Animate, so that a transition completing inside that call leaves the state at
    // Open instead of having it overwritten.
    viewState = ViewState::OpenAnimating;
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
    // The transition need not live on this object, so the view may be gone by the time it ends.
    transition->Animate(true, [self = Engine::Ref<View<>>(this)] {
        if (View<>* view = self.Get()) {
            view->OpenAnimFinished();
        }
    });
}

void View<>::Close(bool isDestroy) {
    if (!IsOpen()) {
        return;
    }
    // Only an effective close gets here: after Close(false), a Close(true) during the closing
    // animation is ignored and the object survives.
    destroyAfterClosing = isDestroy;
    ViewTransition* transition = LiveTransition();
    if (transition == nullptr) {
        CloseAnimFinished();
        return;
    }
    viewState = ViewState::CloseAnimating;
    transition->Animate(false, [self = Engine::Ref<View<>>(this)] {
        if (View<>* view = self.Get()) {
            view->CloseAnimFinished();
        }
    });
}

void View<>::OpenAnimFinished() {
    // The state changes first, so callbacks and OnOpen already see the view as open.
    viewState = ViewState::Open;
    onOpenAnimFinished.Invoke(*this);
    OnOpen();
}

void View<>::CloseAnimFinished() {
    viewState = ViewState::Close;
    onCloseAnimFinished.Invoke(*this);
    OnClose();
    // Hiding or destroying comes last, so the callbacks and OnClose still run on an object that is
    // present.
    if (destroyAfterClosing) {
        GetNode().Destroy();
    } else {
        GetNode().SetActive(false);
    }
}

void View<>::SetTop() {
    GetNode().SetAsLastSibling();
}

void View<>::SetOrder(int order) {
    if (order < 0) {
        throw std::out_of_range("order: a sibling position cannot be negative");
    }
    GetNode().SetSiblingIndex(static_cast<std::size_t>(order));
}

}  // namespace Toolkit::UI
