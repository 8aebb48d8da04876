/*
 * Keeps the current platform and the current input in two process-wide atomics, each filled from
 * detection on first use. Current and Input read them, SetCurrent and SetInput swap in a new
 * value, and Reset stores the detected ones again. The two are independent: setting the platform
 * leaves the input as it is.
 */
#include "engine/ui/Platform.h"

#include <atomic>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Engine {

namespace {
std::atomic<PlatformKind>& Chosen() {
    // A local static is initialised on the first call, so this works even from another file's
    // static initialiser.
    static std::atomic<PlatformKind> kind{Platform::Detected()};
    return kind;
}

constexpr std::uint8_t kTouch = 1;
constexpr std::uint8_t kKeyboard = 2;

std::uint8_t Bits(PlatformInput input) {
    // Both flags share one byte so that they change in a single atomic step; touch with keyboard
    // is 3.
    return static_cast<std::uint8_t>((input.touch ? kTouch : 0) | (input.keyboard ? kKeyboard : 0));
}

PlatformInput FromBits(std::uint8_t bits) {
    return {(bits & kTouch) != 0, (bits & kKeyboard) != 0};
}

std::atomic<std::uint8_t>& ChosenInput() {
    static std::atomic<std::uint8_t> bits{Bits(Platform::DetectedInput())};
    return bits;
}
}  // namespace

PlatformInput Platform::DetectedInput() {
    // Asks for the detected platform, not the current one, so SetCurrent has no effect on the
    // result.
    const PlatformKind kind = Detected();
    if (kind == PlatformKind::Android || kind == PlatformKind::IOS) {
        return {true, false};
    }
    return {false, true};
}

PlatformInput Platform::Input() {
    return FromBits(ChosenInput().load());
}

PlatformInput Platform::SetInput(PlatformInput input) {
    // The exchange returns the old value in the same step, which lets a caller restore it later.
    return FromBits(ChosenInput().exchange(Bits(input)));
}

// The preprocessor makes the choice. Android is tested before Linux because Android compilers
// define __linux__ as well.
PlatformKind Platform::Detected() {
#if defined(_WIN32)
    return PlatformKind::Windows;
#elif defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return PlatformKind::IOS;
#else
    return PlatformKind::MacOS;
#endif
#elif defined(__linux__)
    return PlatformKind::Linux;
#else
    return PlatformKind::Other;
#endif
}

PlatformKind Platform::Current() {
    return Chosen().load();
}

PlatformKind Platform::SetCurrent(PlatformKind kind) {
    return Chosen().exchange(kind);
}

void Platform::Reset() {
    Chosen().store(Detected());
    ChosenInput().store(Bits(DetectedInput()));
}

std::string_view Platform::Name(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Windows:
            return "Windows";
        case PlatformKind::MacOS:
            return "macOS";
        case PlatformKind::Linux:
            return "Linux";
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::IOS:
            return "iOS";
        case PlatformKind::Other:
            // Falls to the last return, which also answers for a value outside the enum.
            break;
    }
    return "other";
}

}  // namespace Engine
