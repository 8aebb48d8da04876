#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

enum class PlatformKind : std::uint8_t { Windows, MacOS, Linux, Android, IOS, Other };

// Which system the game runs on. Detected at build time unless a front end (which may know
// better at run time) or a test sets it.
class Platform {
public:
    static PlatformKind Current();
    // Returns the platform set before.
    static PlatformKind SetCurrent(PlatformKind kind);
    // Back to the detected platform.
    static void Reset();
    static PlatformKind Detected();
    static std::string_view Name(PlatformKind kind);
};

}  // namespace Engine
