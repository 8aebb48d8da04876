#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/log/Console.h"
#include "engine/resources/Fwd.h"
#include "views/IView.h"
#include "views/Navigation.h"
#include "views/NavigationState.h"
#include "views/View.h"
#include "views/ViewClass.h"
#include "views/ViewData.h"
#include "views/ViewLayer.h"
#include "views/ViewLoader.h"

namespace Toolkit::UI {

// The one entry point through which views are opened and closed, by class:
//
//   ViewMgr::Open<HelpView>();
//   ViewMgr::Open<SuccessView, SuccessData>(std::make_shared<SuccessData>(...));
//   ViewMgr::Close<HelpView>(false);
//
// A component on the UI object under which every view is placed (its template names the two
// block objects, "windowBlock" and "popupBlock"); when it wakes it registers itself as the
// manager the static operations use and builds the layers. Rules of the kinds:
//   - panels open at once; before one opens, the open panels of its kind are ordered by
//     priority (the new one is in front of them until the next panel of that kind opens);
//   - windows open one at a time: a new one displaces the current window when that one allows
//     it, or is refused while any window is open; each is recorded in the window history and
//     Back returns to the previous one; the window block is held while a window animates;
//   - popups come to the front of their layer and hold the popup block while they animate.
// Misuse is one console line and nothing happens. Without a registered manager Open and Close
// do nothing, and IsOpen, OpenOrClose and Back write an error line and report false.
class ViewMgr final : public Engine::Behaviour {
public:
    ViewMgr();
    ~ViewMgr() override;

    // Opens T without data. A view of a data class is refused with an error line: it must be
    // opened with Open<T, K>(data).
    template <ViewClassType T>
    static void Open() {
        if constexpr (DataViewClass<T>) {
            ReportDataViewOpenedWithoutData(ViewName<T>(), ViewName<ViewDataType<T>>());
        } else if (ViewMgr* manager = This.Get()) {
            manager->Open<IViewData>(ViewClass::Of<T>(), ViewData::Empty);
        }
    }

    // Opens T with `data`, visible to its OnPrepareOpen and OnOpen. T must be an IView<K>.
    template <ViewClassType T, class K>
    requires std::derived_from<K, IViewData> && std::derived_from<T, IView<K>>
    static void Open(std::shared_ptr<K> data) {
        if (ViewMgr* manager = This.Get()) {
            manager->Open<K>(ViewClass::Of<T>(), std::move(data));
        }
    }
    template <ViewClassType T, class K>
    requires std::derived_from<K, IViewData> && std::derived_from<T, IView<K>> &&
        std::move_constructible<K>
    static void Open(K data) { Open<T, K>(std::make_shared<K>(std::move(data))); }

    // Closes T if it is opening or open; with `isDestroy` its object is destroyed when the close
    // completes, and the next open makes a new one from the template.
    template <ViewClassType T>
    static void Close(bool isDestroy) {
        if (ViewMgr* manager = This.Get()) {
            manager->Close(ViewClass::Of<T>(), isDestroy);
        }
    }

    // Whether T is loaded and opening or open.
    template <ViewClassType T>
    static bool IsOpen() {
        ViewMgr* manager = Required("IsOpen", ViewName<T>());
        IView<>* view = nullptr;
        return manager && manager->viewLoader.Exist(ViewClass::Of<T>(), view) && view->IsOpen();
    }

    // Close<T>(isDestroy) when T is open, otherwise Open<T>().
    template <ViewClassType T>
    static void OpenOrClose(bool isDestroy) {
        if (Required("OpenOrClose", ViewName<T>()) == nullptr) {
            return;
        }
        if (IsOpen<T>()) {
            Close<T>(isDestroy);
        } else {
            Open<T>();
        }
    }

    // Closes the current window and re-opens the one recorded before it with its recorded data.
    // False when nothing was re-opened: with KeepOne and one window left, with an empty
    // history, or when the last window was closed.
    static bool Back(NavigationState state);

    // The registered manager; nullptr before one wakes or once it is destroyed.
    static ViewMgr* Current() { return This.Get(); }

    // For tests and tools.
    const ViewLayer& Layers() const { return viewLayer; }
    const ViewLoader& Loader() const { return viewLoader; }
    const Navigation& History() const { return windowNavigation; }

protected:
    void Awake() override;

private:
    friend void ReadViewMgrSettings(ViewMgr& manager, const Engine::TemplateSettings& settings);
    struct CloseRequest;

    static void ReportDataViewOpenedWithoutData(std::string_view view, std::string_view data);
    static ViewMgr* Required(std::string_view operation, std::string_view view);

    template <class K>
    void Open(const ViewClass& vType, std::shared_ptr<K> data) {
        IView<>* view = LoadToOpen(vType);
        if (view == nullptr) {
            return;
        }
        if (auto* typed = dynamic_cast<IView<K>*>(view)) {
            typed->SetData(data);
        }
        OpenLoaded(*view, std::move(data));
    }
    IView<>* LoadToOpen(const ViewClass& vType);
    void OpenLoaded(IView<>& view, std::shared_ptr<IViewData> data);
    void OpenWindow(IView<>& v, std::shared_ptr<IViewData> data);
    void OpenWindowOnTop(IView<>& view);
    void OpenPopup(IView<>& view);
    void Close(const ViewClass& vType, bool isDestroy);
    void ClosePanel(IView<>& view, bool isDestroy);
    void CloseWindow(IView<>& view, bool isDestroy);
    void ClosePopup(IView<>& view, bool isDestroy);
    void SortPanelViews(ViewType type);

    void OpenWindowFinished(IView<>& v);
    void OpenPopupFinished(IView<>& v);
    void PreviousWindowCloseFinished(IView<>& p);

    Engine::Ref<Engine::Node> windowBlock;
    Engine::Ref<Engine::Node> popupBlock;
    static inline Engine::Ref<ViewMgr> This;
    ViewLayer viewLayer;
    ViewLoader viewLoader;
    Navigation windowNavigation;
};

}  // namespace Toolkit::UI
