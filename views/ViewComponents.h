#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateSettings.h"
#include "views/View.h"
#include "views/ViewClass.h"

namespace Toolkit::UI {

class SimpleFadeTransition;
class ViewMgr;

// Registers the framework's own component types with a template registry: "ViewMgr"
// (settings "windowBlock", "popupBlock": node paths), "SimpleFadeTransition" ("fadeDuration",
// seconds, 0.25 by default) and "Empty4Raycast" ("color", "raycastTarget").
void RegisterViewComponents(Engine::ComponentRegistry& registry);

// The settings every view reads from its template:
//   "viewType":       "Panel" | "Window" | "PriorityPanel" | "PriorityWindow" | "Popup" (or the
//                     number), default "Panel";
//   "panelProperty":  {"priority": 0};
//   "windowProperty": {"show": "Immediately" | "AfterPreviousClosed" (or the number),
//                      "alwaysOnTop": true, "closeWhenOtherOpened": true};
//   "viewTransition": the path of the node whose ViewTransition animates the view ("." for the
//                     view's own object); none when left out.
void ReadViewSettings(View<>& view, const Engine::TemplateSettings& settings);
void ReadViewMgrSettings(ViewMgr& manager, const Engine::TemplateSettings& settings);
void ReadSimpleFadeTransitionSettings(SimpleFadeTransition& transition,
                                      const Engine::TemplateSettings& settings);

// Registers view class T under its simple name, the component type its template names. The
// view settings above are read first, then the view's own with `readOwn`.
template <class T>
requires std::derived_from<T, View<>> && std::default_initializable<T>
void RegisterView(Engine::ComponentRegistry& registry,
                  std::function<void(T&, const Engine::TemplateSettings&)> readOwn = {}) {
    registry.Register<T>(
        std::string(ViewName<T>()),
        [readOwn = std::move(readOwn)](T& view, const Engine::TemplateSettings& s) {
            ReadViewSettings(view, s);
            if (readOwn) {
                readOwn(view, s);
            }
        });
}

}  // namespace Toolkit::UI
