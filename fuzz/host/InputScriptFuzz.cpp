// Reading arbitrary bytes as an input script (matchsticks --script FILE): the commands or a
// ScriptError naming the line, nothing else; and every command read is one the player runs.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Host::InputScript script = Host::InputScript::Parse(text);
        for (const Host::ScriptCommand& command : script.commands) {
            if (!std::isfinite(command.seconds) || command.seconds < 0 || command.frames < 0) {
                std::abort();  // a wait the player could never finish
            }
            for (const Host::ScriptPosition& position : command.positions) {
                if (!position.IsNode() &&
                    (!std::isfinite(position.point.x) || !std::isfinite(position.point.y))) {
                    std::abort();
                }
            }
        }
    } catch (const Host::ScriptError&) {
    }
    return 0;
}
