/*
 * Opens and closes views according to their kind, allowing one window at a time and keeping a
 * history of windows to go back through. Opening and closing both dispatch on the kind; windows
 * and popups request their input block, add a callback to the view's animation event, then start
 * the animation. The callback removes itself and releases the block, so it must be registered
 * before the call that may complete the animation. Window rules rest on three things that have to
 * agree: the history, the loader's open state and the block requests.
 */
#include "views/ViewMgr.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/log/Format.h"
#include "views/ViewUtil.h"

namespace Toolkit::UI {

namespace {

// Gives an empty name for null, so messages can be built when there is no current window.
std::string NameOf(const IView<>* view) {
    return view ? std::string(ViewClass::Of(*view).name) : std::string();
}

// The loader's layer lookup already refuses a kind without a layer, so this catches a view whose
// kind has changed since it was loaded.
[[noreturn]] void ThrowUnknownKind(ViewType type) {
    throw std::out_of_range(
        Engine::Format("viewType: {0} is not a view kind", static_cast<std::int32_t>(type)));
}

}  // namespace

// The callback of one close request: it keeps that request's isDestroy, so closes that
// complete together (an interrupted close and the one after it) each do what they were asked.
struct ViewMgr::CloseRequest {
    // A reference rather than a pointer, because a close animation may finish after the manager is
    // gone; the callbacks then just unregister themselves.
    Engine::Ref<ViewMgr> manager;
    bool isDestroy;

    CloseRequest(ViewMgr& owner, bool destroy) : manager(&owner), isDestroy(destroy) {}

    // Forgets the view only when its object really goes: a close with destroy that an open
    // interrupted must not make the loader lose a view that a later plain close only hides.
    void ForgetIfDestroyed(ViewMgr& owner, IView<>& v) const {
        if (isDestroy && v.DestroyAfterClosing()) {
            owner.viewLoader.Remove(v);
        }
    }

    void CloseAnimFinished(IView<>& v) {
        // Built from the raw `this`, yet equal to the callback registered from the shared pointer,
        // since equality compares the handler and not the ownership. This drops the event's share
        // in the request; the copy that Invoke is running keeps it alive until the return.
        v.OnCloseAnimFinished().Remove(ViewCallback::Of<&CloseRequest::CloseAnimFinished>(this));
        if (ViewMgr* owner = manager.Get()) {
            ForgetIfDestroyed(*owner, v);
        }
    }
    void CloseWindowFinished(IView<>& v) {
        v.OnCloseAnimFinished().Remove(ViewCallback::Of<&CloseRequest::CloseWindowFinished>(this));
        if (ViewMgr* owner = manager.Get()) {
            // Forgetting the view drops the loader's references without deleting the object, so
            // `v` can still be used to release its block request.
            ForgetIfDestroyed(*owner, v);
            owner->viewLayer.RequestWindowBlock(false, v);
        }
    }
    void ClosePopupFinished(IView<>& v) {
        v.OnCloseAnimFinished().Remove(ViewCallback::Of<&CloseRequest::ClosePopupFinished>(this));
        if (ViewMgr* owner = manager.Get()) {
            ForgetIfDestroyed(*owner, v);
            owner->viewLayer.RequestPopupBlock(false, v);
        }
    }
};

ViewMgr::ViewMgr() = default;
ViewMgr::~ViewMgr() = default;

void ViewMgr::Awake() {
    // Required returns the manager stored here, so the last one to awake is the one that static
    // calls such as Back use.
    This = this;
    viewLayer.Create(GetNode().Layer(), GetNode(), windowBlock.Get(), popupBlock.Get());
}

void ViewMgr::ReportDataViewOpenedWithoutData(std::string_view view, std::string_view data) {
    Engine::Console::Error("打开 {0} 错误，请使用 Open<{1},{2}>", view, view, data);
}

// Logs one error and returns null when no manager is registered, so callers must test the result.
// An empty `view` selects the shorter message, for operations such as Back that name no class.
ViewMgr* ViewMgr::Required(std::string_view operation, std::string_view view) {
    ViewMgr* manager = This.Get();
    if (manager == nullptr) {
        Engine::Console::Error(view.empty() ? "没有注册的ViewMgr，无法执行 {0}"
                                            : "没有注册的ViewMgr，无法执行 {0}<{1}>",
                               operation, view);
    }
    return manager;
}

// Null means either that loading failed, which the loader has logged, or that the view is already
// open, which is silent.
IView<>* ViewMgr::LoadToOpen(const ViewClass& vType) {
    IView<>* view = viewLoader.Load(vType, viewLayer);
    if (view == nullptr || view->IsOpen()) {
        return nullptr;
    }
    return view;
}

// `data` goes no further than the window branch, where it is stored in the history entry; the
// panel and popup branches do not use it.
void ViewMgr::OpenLoaded(IView<>& view, std::shared_ptr<IViewData> data) {
    switch (const ViewType type = view.ViewType()) {
        case ViewType::Panel:
        case ViewType::PriorityPanel:
            SortPanelViews(type);
            view.Open();
            return;
        case ViewType::Window:
        case ViewType::PriorityWindow:
            OpenWindow(view, std::move(data));
            return;
        case ViewType::Popup:
            OpenPopup(view);
            return;
        default:
            ThrowUnknownKind(type);
    }
}

void ViewMgr::SortPanelViews(ViewType type) {
    if (!ViewUtil::IsPanel(type)) {
        return;
    }
    // The open panels of one kind are numbered by ascending priority: priorities 5, 0 and 3 get
    // orders 2, 0 and 1. std::sort is not stable, so panels of equal priority may come out in
    // either order.
    std::vector<IView<>*> open = viewLoader.GetLoadedViews(type);
    std::erase_if(open, [](const IView<>* view) { return !view->IsOpen(); });
    std::sort(open.begin(), open.end(), [](const IView<>* a, const IView<>* b) {
        return a->PanelProperty().priority < b->PanelProperty().priority;
    });
    for (std::size_t i = 0; i < open.size(); ++i) {
        open[i]->SetOrder(static_cast<int>(i));
    }
}

// The block is held for the length of the opening animation and released by OpenPopupFinished.
void ViewMgr::OpenPopup(IView<>& view) {
    viewLayer.RequestPopupBlock(true, view);
    view.OnOpenAnimFinished().Add(ViewCallback::Of<&ViewMgr::OpenPopupFinished>(this));
    view.SetTop();
    view.Open();
}

void ViewMgr::OpenPopupFinished(IView<>& v) {
    v.OnOpenAnimFinished().Remove(ViewCallback::Of<&ViewMgr::OpenPopupFinished>(this));
    viewLayer.RequestPopupBlock(false, v);
}

void ViewMgr::OpenWindow(IView<>& v, std::shared_ptr<IViewData> data) {
    // `previous` is null when `v` is itself the top entry, which is the case when Back reopens the
    // window beneath the one it closed. A window is not displaced by itself.
    IView<>* const top = windowNavigation.Current();
    IView<>* const previous = &v == top ? nullptr : top;
    const bool displace =
        previous && previous->WindowProperty().closeWhenOtherOpened && previous->IsOpen();
    // Refused before the history or the block has changed. If A is open with closeWhenOtherOpened
    // false, opening B stops here and the history still ends with A; with the flag true, A is
    // displaced and B goes on.
    if (!displace && viewLoader.ExistOpenedWindow()) {
        Engine::Console::Error("一次只能打开一个window。先等待" + NameOf(previous) +
                               "关闭，试图打开 " + NameOf(&v));
        return;
    }
    // The top window already has an entry, and a second one would make Back return to the same
    // window twice.
    if (&v != top) {
        windowNavigation.Add(NavigationEntry(&v, std::move(data)));
    }
    // Requested before the displaced window's request is released, so the set is not empty in
    // between and the block does not switch off for a moment.
    viewLayer.RequestWindowBlock(true, v);
    if (displace) {
        // A displaced window still fading in never completes that open, so its block request
        // would be held for good; the new window holds the block from here on.
        viewLayer.RequestWindowBlock(false, *previous);
    }
    switch (const ShowWindow show = v.WindowProperty().show) {
        case ShowWindow::Immediately:
            if (displace) {
                // Calls the view's own Close and not CloseWindow, which would take it out of the
                // history; its entry must stay for Back to return to it.
                previous->Close(false);
            }
            OpenWindowOnTop(v);
            return;
        case ShowWindow::AfterPreviousClosed:
            if (displace) {
                // `v` is not opened here. It is already the top of the history and holds the
                // block, and PreviousWindowCloseFinished opens it from there once the close has
                // finished.
                previous->OnCloseAnimFinished().Add(
                    ViewCallback::Of<&ViewMgr::PreviousWindowCloseFinished>(this));
                previous->Close(false);
                return;
            }
            OpenWindowOnTop(v);
            return;
        default:
            Engine::Console::Error("未知类型:" + std::to_string(static_cast<std::int32_t>(show)));
            return;
    }
}

void ViewMgr::PreviousWindowCloseFinished(IView<>& p) {
    p.OnCloseAnimFinished().Remove(ViewCallback::Of<&ViewMgr::PreviousWindowCloseFinished>(this));
    // Opens whichever window is current when the close ends, not one remembered from the request;
    // with an empty history nothing opens.
    if (IView<>* waiting = windowNavigation.Current()) {
        OpenWindowOnTop(*waiting);
    }
}

void ViewMgr::OpenWindowOnTop(IView<>& view) {
    // Without alwaysOnTop the window keeps the place it has among its siblings.
    if (view.WindowProperty().alwaysOnTop) {
        view.SetTop();
    }
    view.OnOpenAnimFinished().Add(ViewCallback::Of<&ViewMgr::OpenWindowFinished>(this));
    view.Open();
}

void ViewMgr::OpenWindowFinished(IView<>& v) {
    v.OnOpenAnimFinished().Remove(ViewCallback::Of<&ViewMgr::OpenWindowFinished>(this));
    viewLayer.RequestWindowBlock(false, v);
}

void ViewMgr::Close(const ViewClass& vType, bool isDestroy) {
    IView<>* view = nullptr;
    // A view that is not loaded or not open is left alone without a message, so closing twice does
    // no harm.
    if (!viewLoader.Exist(vType, view) || !view->IsOpen()) {
        return;
    }
    switch (const ViewType type = view->ViewType()) {
        case ViewType::Panel:
        case ViewType::PriorityPanel:
            ClosePanel(*view, isDestroy);
            return;
        case ViewType::Window:
        case ViewType::PriorityWindow:
            CloseWindow(*view, isDestroy);
            return;
        case ViewType::Popup:
            ClosePopup(*view, isDestroy);
            return;
        default:
            ThrowUnknownKind(type);
    }
}

void ViewMgr::ClosePanel(IView<>& view, bool isDestroy) {
    // The event's callback shares ownership of the request, which therefore outlives this method
    // and lasts until the animation ends. Panels request no input block.
    auto request = std::make_shared<CloseRequest>(*this, isDestroy);
    view.OnCloseAnimFinished().Add(
        ViewCallback::Of<&CloseRequest::CloseAnimFinished>(std::move(request)));
    view.Close(isDestroy);
}

void ViewMgr::CloseWindow(IView<>& view, bool isDestroy) {
    IView<>* const current = windowNavigation.Current();
    // Windows close from the top of the history only: with A below B, a request to close A is
    // logged and changes nothing.
    if (&view != current) {
        Engine::Console::Error("待关闭的window[" + NameOf(&view) + "]与当前[" + NameOf(current) +
                               "]不一致");
        return;
    }
    viewLayer.RequestWindowBlock(true, view);
    // Taken out before the close begins, because Back reads the history right after Close returns
    // and must find the window beneath, even if the animation is still running.
    windowNavigation.Remove(&view);
    auto request = std::make_shared<CloseRequest>(*this, isDestroy);
    view.OnCloseAnimFinished().Add(
        ViewCallback::Of<&CloseRequest::CloseWindowFinished>(std::move(request)));
    view.Close(isDestroy);
}

void ViewMgr::ClosePopup(IView<>& view, bool isDestroy) {
    // The popup is blocked while it fades out as well, until ClosePopupFinished releases the
    // request.
    viewLayer.RequestPopupBlock(true, view);
    auto request = std::make_shared<CloseRequest>(*this, isDestroy);
    view.OnCloseAnimFinished().Add(
        ViewCallback::Of<&CloseRequest::ClosePopupFinished>(std::move(request)));
    view.Close(isDestroy);
}

// With A below B in the history, B is closed, which removes its entry, and A is opened again with
// its recorded data. The result is true once that open has been asked for, whether or not it
// succeeds. False does not mean that nothing happened: with A alone and a state other than
// KeepOne, A is closed and the result is still false.
bool ViewMgr::Back(NavigationState state) {
    ViewMgr* manager = Required("Back", {});
    if (manager == nullptr) {
        return false;
    }
    Navigation& history = manager->windowNavigation;
    // Tested before anything is closed, so the last window stays open.
    if (state == NavigationState::KeepOne && history.Count() == 1) {
        return false;
    }
    NavigationEntry latest;
    if (!history.GetLatest(latest)) {
        return false;
    }
    if (IView<>* view = latest.view.Get()) {
        // Closed without destroy, so the object stays loaded and can be opened again without its
        // template.
        manager->Close(ViewClass::Of(*view), false);
    } else {
        // Its object was destroyed behind the manager's back: nothing is left to close.
        history.Remove(nullptr);
    }
    NavigationEntry previous;
    if (!history.GetLatest(previous)) {
        return false;
    }
    if (IView<>* view = previous.view.Get()) {
        manager->Open<IViewData>(ViewClass::Of(*view), previous.data);
        return true;
    }
    return false;
}

}  // namespace Toolkit::UI
