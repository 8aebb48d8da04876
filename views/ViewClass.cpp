#include "views/ViewClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "signals/TypeName.h"
#include "views/IView.h"

namespace Toolkit::UI {

std::string_view SimpleClassName(const std::type_info& type) {
    // Demangling is slow and the names are few: each is worked out once and kept.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;
    const std::lock_guard lock(guard);
    const auto found = names.find(type);
    if (found != names.end()) {
        return found->second;
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string_view full = status == 0 && demangled ? std::string_view(demangled.get())
                                                           : std::string_view(type.name());
    return names.emplace(type, std::string(Toolkit::Signal::Detail::SimpleName(full)))
        .first->second;
}

ViewClass ViewClass::Of(const IView<>& view) {
    const std::type_info& type = typeid(view);
    return {type, SimpleClassName(type)};
}

}  // namespace Toolkit::UI
