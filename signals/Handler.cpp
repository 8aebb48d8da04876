#include "signals/Handler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Toolkit::Signal::Detail {

namespace {

// The simple name of a run-time type, or an empty string when it cannot be read.
std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || demangled == nullptr) {
        return {};
    }
    return std::string(SimpleName(demangled.get()));
}

}  // namespace

std::string HandlerName(const void* owner, const MethodInfo& info) {
    std::string ownerType;
    if (info.dynamicType != nullptr) {
        ownerType = SimpleTypeName(*info.dynamicType(owner));
    }
    if (ownerType.empty()) {
        ownerType = info.ownerType;
    }
    ownerType += '.';
    ownerType += info.name;
    return ownerType;
}

}  // namespace Toolkit::Signal::Detail
