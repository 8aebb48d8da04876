/*
 * Demangles the name through the C++ ABI where that is available, otherwise returns type.name()
 * unchanged.
 */
#include "engine/runtime/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace Engine {

std::string TypeName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // The demangled buffer comes from malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && readable) {
        return readable.get();
    }
#endif
    return type.name();
}

}  // namespace Engine
