#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

enum class PlatformKind : std::uint8_t { Windows, MacOS, Linux, Android, IOS, Other };

// How the player's hands reach the game: whether they play with a finger (a touch screen is
// the main pointer) and whether a keyboard is at hand. What the game says to the player
// follows it ("Tap", "Drag", the keys).
struct PlatformInput {
    bool touch = false;
    bool keyboard = true;
    bool operator==(const PlatformInput&) const = default;
};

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

    // The hands of the platform: a phone's system plays by touch without keys, every other
    // one by mouse and keys, unless a front end (a browser knows its pointer) or a test says
    // otherwise. Reset() brings back the detected one.
    static PlatformInput Input();
    // Returns the input set before.
    static PlatformInput SetInput(PlatformInput input);
    static PlatformInput DetectedInput();
};

}  // namespace Engine
