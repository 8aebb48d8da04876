#pragma once

#include <string_view>

namespace Ecs {

// Marks which contexts a component belongs to (a component type lists its marks in
// `contextAttributes`). Read by tools, not at run time.
class ContextAttribute {
public:
    constexpr explicit ContextAttribute(std::string_view name) : name(name) {}

    std::string_view name;
};

}  // namespace Ecs
