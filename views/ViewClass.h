#pragma once

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Toolkit::UI {

template <class... T>
class IView;
template <>
class IView<>;

// The simple name of a class, without namespaces ("SimpleWindowAView"), as the run-time type
// information spells it. Kept for the program's lifetime.
std::string_view SimpleClassName(const std::type_info& type);

// A view class at run time: what the manager opens and the loader keys its views by. Its name
// is the name of the view's template ("UI/" + name) and of its component type in templates.
struct ViewClass {
    std::type_index type;
    std::string_view name;

    template <class T>
    static const ViewClass& Of() {
        static const ViewClass made{typeid(T), SimpleClassName(typeid(T))};
        return made;
    }
    // The run-time class of a view object.
    static ViewClass Of(const IView<>& view);

    friend bool operator==(const ViewClass& a, const ViewClass& b) { return a.type == b.type; }
};

// The simple name of view class T: "SuccessView".
template <class T>
std::string_view ViewName() {
    return ViewClass::Of<T>().name;
}

}  // namespace Toolkit::UI
