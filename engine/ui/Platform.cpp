/*
 * Reports the platform chosen at compile time and lets callers override that answer at run time
 * through one shared atomic value.
 */
#include "engine/ui/Platform.h"

#include <atomic>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Engine {

namespace {
std::atomic<PlatformKind>& Chosen() {
    // Initialised on the first call, so it is ready even when another static initialiser asks
    // first.
    static std::atomic<PlatformKind> kind{Platform::Detected()};
    return kind;
}
}  // namespace

// Android is tested before Linux because its compilers define `__linux__` as well.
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

// Returns the previous kind, so a caller can put it back afterwards.
PlatformKind Platform::SetCurrent(PlatformKind kind) {
    return Chosen().exchange(kind);
}

void Platform::Reset() {
    Chosen().store(Detected());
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
            break;
    }
    // Reached for Other and for values outside the enum.
    return "other";
}

}  // namespace Engine
