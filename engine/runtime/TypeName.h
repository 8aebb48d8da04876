#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The readable, fully qualified name of a type ("Orlin::Utility"), for logger categories and
// error messages.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Engine
