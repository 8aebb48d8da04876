/*
 * Fills view components from the settings of their templates and registers the component types
 * under the names that templates use. Each reader takes one component and its settings, checks a
 * value before storing it, and reports a bad one through Fail with the key it stands under.
 * Optional settings that are absent leave the component's default in place. The small JSON helpers
 * at the top share one convention: a missing member reads as null, and null means not given.
 */
#include "views/ViewComponents.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "views/Empty4Raycast.h"
#include "views/SimpleFadeTransition.h"
#include "views/ViewMgr.h"

namespace Toolkit::UI {

namespace {

using nlohmann::json;

// An enumeration stored by name or, as the kinds are stored as 32-bit ints, by number; a
// number outside the names is kept, and the manager refuses it when it is used.
template <class E, std::size_t N>
E ReadEnum(const json& value, const std::array<std::string_view, N>& names,
           const Engine::TemplateSettings& s, std::string_view key) {
    // The position in `names` is the value of the enumerator, so the names must stand in the order
    // of an enumeration counted from 0. With the show names, "AfterPreviousClosed" is at position
    // 1 and gives ShowWindow 1.
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == text) {
                return static_cast<E>(i);
            }
        }
        s.Fail(key, "unknown value '" + text + "'");
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Checked while still 64 bits wide; a plain cast would turn 4294967296 into 0, a valid
        // kind.
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<E>(static_cast<std::int32_t>(number));
        }
    }
    // The function has no return after this, so it relies on Fail not coming back.
    s.Fail(key, "expected a name or a 32-bit whole number");
}

// Gives a reference to a shared null when the member is missing, so callers treat a missing member
// and an explicit null alike. A found member is a reference into `object`, which has to outlive
// it.
const json& Member(const json& object, std::string_view name) {
    static const json null;
    const auto found = object.find(name);
    return found == object.end() ? null : *found;
}

// `name` is the member inside the object, while `key` is the setting that holds the object and is
// what an error is reported under.
bool ReadBool(const json& object, std::string_view name, bool fallback,
              const Engine::TemplateSettings& s, std::string_view key) {
    const json& value = Member(object, name);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_boolean()) {
        s.Fail(key, std::string(name) + " must be true or false");
    }
    return value.get<bool>();
}

// An absent setting gives a shared empty object, so the caller can look up members without a test
// of its own and finds none.
const json& ReadObject(const Engine::TemplateSettings& s, std::string_view key) {
    static const json empty = json::object();
    const json& value = s.Json(key);
    if (value.is_null()) {
        return empty;
    }
    if (!value.is_object()) {
        s.Fail(key, "expected an object");
    }
    return value;
}

// ReadEnum turns positions into values, so this order must follow ViewType, and the next list must
// follow ShowWindow. A new enumerator needs its name here at the matching place.
constexpr std::array<std::string_view, 5> kViewTypeNames{"Panel", "Window", "PriorityPanel",
                                                         "PriorityWindow", "Popup"};
constexpr std::array<std::string_view, 2> kShowWindowNames{"Immediately", "AfterPreviousClosed"};

// The current values serve as fallbacks, so a setting that is left out changes nothing.
void ReadEmpty4Raycast(Empty4Raycast& graphic, const Engine::TemplateSettings& s) {
    graphic.SetColor(s.Color("color", graphic.GetColor()));
    graphic.SetRaycastTarget(s.Bool("raycastTarget", graphic.RaycastTarget()));
}

}  // namespace

void ReadViewSettings(View<>& view, const Engine::TemplateSettings& s) {
    // ReadEnum has no fallback, so the test for presence is what keeps the default kind, Panel.
    if (s.Has("viewType")) {
        view.viewType = ReadEnum<ViewType>(s.Json("viewType"), kViewTypeNames, s, "viewType");
    }
    const json& panel = ReadObject(s, "panelProperty");
    if (const json& priority = Member(panel, "priority"); !priority.is_null()) {
        // The type test has to come first, as the range is only meaningful for a whole number; 1.5
        // is refused here instead of being cut to 1. The range is compared in 64 bits before the
        // value is narrowed to int.
        if (!priority.is_number_integer() ||
            priority.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            priority.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            s.Fail("panelProperty", "priority must be a whole number");
        }
        view.panelProperty.priority = priority.get<int>();
    }
    const json& window = ReadObject(s, "windowProperty");
    if (const json& show = Member(window, "show"); !show.is_null()) {
        view.windowProperty.show =
            ReadEnum<ShowWindow>(show, kShowWindowNames, s, "windowProperty");
    }
    // The flag's present value is passed as the fallback, so a window object that sets only one
    // member leaves the others at their defaults.
    view.windowProperty.alwaysOnTop =
        ReadBool(window, "alwaysOnTop", view.windowProperty.alwaysOnTop, s, "windowProperty");
    view.windowProperty.closeWhenOtherOpened =
        ReadBool(window, "closeWhenOtherOpened", view.windowProperty.closeWhenOtherOpened, s,
                 "windowProperty");
    // Assigned without a test for presence, since a view may have no transition.
    view.viewTransition = s.ComponentRef<ViewTransition>("viewTransition");
}

void ReadViewMgrSettings(ViewMgr& manager, const Engine::TemplateSettings& s) {
    manager.windowBlock = s.NodeRef("windowBlock");
    manager.popupBlock = s.NodeRef("popupBlock");
}

void ReadSimpleFadeTransitionSettings(SimpleFadeTransition& transition,
                                      const Engine::TemplateSettings& s) {
    const float duration = s.Float("fadeDuration", SimpleFadeTransition::kDefaultFadeDuration);
    // Zero is accepted; a negative duration is refused before it reaches the transition.
    if (duration < 0) {
        s.Fail("fadeDuration", "a fade cannot last a negative time");
    }
    transition.fadeDuration = duration;
}

// The strings are the type names that templates refer to, so renaming one breaks the templates
// that use it. Each type is paired with the reader that knows its settings; concrete view classes
// are not registered here.
void RegisterViewComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ViewMgr>("ViewMgr", ReadViewMgrSettings);
    registry.Register<SimpleFadeTransition>("SimpleFadeTransition",
                                            ReadSimpleFadeTransitionSettings);
    registry.Register<Empty4Raycast>("Empty4Raycast", ReadEmpty4Raycast);
}

}  // namespace Toolkit::UI
