#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace Ecs {

// A context's name and, per component index, the component's name and type; used in
// descriptions and error messages.
struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;
    std::vector<std::type_index> componentTypes;
};

}  // namespace Ecs
