#pragma once

#include <stdexcept>

#include "engine/math/Color.h"

// What every back end's front end shares, whatever it draws with.
namespace Host {

// The front end could not start: no window, no renderer, no WebGL 2.
class FrontEndError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What shows around the letterboxed portrait canvas (the web page's own background too).
inline constexpr Engine::Color LetterboxColor{0.05f, 0.05f, 0.06f, 1};

}  // namespace Host
