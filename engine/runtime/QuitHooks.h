#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine {

// Work to do when the application quits: flushing files, closing logs. Libraries register a
// hook when they set themselves up; the main program (or the backend) calls Run once, as it
// leaves its main loop and before static objects go away.
class QuitHooks {
public:
    using Id = std::uint64_t;

    // Registers a hook; an empty one is std::invalid_argument naming "hook".
    static Id Add(std::function<void()> hook);

    // Unregisters a hook that has not run yet; false when there is none with that id.
    static bool Remove(Id id);

    // Runs every registered hook once, in the order they were added, and forgets them. A hook
    // added while they run runs in the same pass; one removed before its turn does not run. An
    // error escaping a hook is one console error line, and the others still run.
    static void Run();

    // The number of hooks waiting to run.
    static std::size_t Count();
};

}  // namespace Engine
