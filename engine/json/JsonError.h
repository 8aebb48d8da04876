#pragma once

#include <stdexcept>

namespace Engine {

// Text that is not JSON, or JSON that does not fit the record it is read into; the message
// names the member ("questions[2].step: expected an integer, found a string").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
