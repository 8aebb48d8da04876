#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A template that cannot be read or built: bad JSON, an unknown component type, a setting of
// the wrong kind, a node reference that names no node. The message names the template.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
