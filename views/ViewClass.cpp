#include "views/ViewClass.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/runtime/TypeName.h"
#include "signals/CompileTimeName.h"
#include "views/IView.h"

namespace Toolkit::UI {

std::string_view SimpleClassName(const std::type_info& type) {
    // Reading the compiler's name is slow and the names are few: each is worked out once.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;
    const std::lock_guard lock(guard);
    const auto found = names.find(type);
    if (found != names.end()) {
        return found->second;
    }
    const std::string full = Engine::TypeName(type);
    return names.emplace(type, std::string(Toolkit::Signal::Detail::SimpleName(full)))
        .first->second;
}

ViewClass ViewClass::Of(const IView<>& view) {
    const std::type_info& type = typeid(view);
    return {type, SimpleClassName(type)};
}

}  // namespace Toolkit::UI
