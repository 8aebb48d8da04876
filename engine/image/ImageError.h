#pragma once

#include <stdexcept>

namespace Engine {

// Bytes that could not be decoded into a picture: not PNG or JPEG, truncated, or too large.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
