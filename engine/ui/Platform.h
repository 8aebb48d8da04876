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
    static void Set(PlatformKind kind);
    // Back to the detected platform.
    static void Reset();
    static PlatformKind Detected();
    static std::string_view Name(PlatformKind kind);
};

// Sets the platform for a scope (tests).
class ScopedPlatform {
public:
    explicit ScopedPlatform(PlatformKind kind);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    PlatformKind previous;
};

}  // namespace Engine
