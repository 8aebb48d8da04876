#pragma once

// Input scripts through the window's own input path.
//  [x] Every press, move, release, finger and key as an SDL event on SDL's queue, read by the
//      front end as a player's would be.
//  [x] Screenshots read back from the renderer and written as PNG files.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/math/Vector.h"
#include "host/ScriptHost.h"

namespace Sdl {

class FrontEnd;

// Puts an input script's input through the window's own input path: every press, move,
// release, finger and key becomes an SDL event pushed onto SDL's queue, which the front end
// then reads as it reads a player's. Pictures are read back from the renderer and written as
// PNG files into `shotDirectory`.
class ScriptEvents final : public Host::ScriptHost {
public:
    ScriptEvents(FrontEnd& frontEnd, std::filesystem::path shotDirectory);

    Engine::Scene& GetScene() override;
    void Pointer(Host::PointerStep step, Engine::Vec2 screenPixels, bool touch) override;
    void Key(const std::string& name) override;
    void CaptureNextFrame() override;
    std::string SaveCapture(const std::string& fileName) override;

    // Whether SDL knows a key by this name (what a script's `key` line may name).
    static bool IsKeyName(std::string_view name);

private:
    // Screen pixels to window points, what SDL's mouse events carry.
    Engine::Vec2 WindowPoint(Engine::Vec2 screenPixels) const;
    void PushMouseButton(Engine::Vec2 at, bool down);
    void PushMouseMove(Engine::Vec2 at);
    void PushFinger(Engine::Vec2 screenPixels, std::uint32_t type);

    FrontEnd& frontEnd;
    std::filesystem::path shotDirectory;
    Engine::Vec2 mouse;
    bool mouseDown = false;
};

}  // namespace Sdl
