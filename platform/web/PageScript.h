#pragma once

// Puts an input script's input through the page's own input path.
//  [x] Presses, moves and releases of the mouse and of one finger, through PointerInput as
//      the page's Pointer Events arrive (one pointer id each).
//  [x] Keys through KeyInput, by their names.
//  [ ] Screenshots: a page writes no files; a script's `screenshot` line is one console line.

#include "host/ScriptHost.h"

namespace Web {

class FrontEnd;

class PageScript final : public Host::ScriptHost {
public:
    explicit PageScript(FrontEnd& frontEnd) : frontEnd(frontEnd) {}

    Engine::Scene& GetScene() override;
    void Pointer(Host::PointerStep step, Engine::Vec2 screenPixels, bool touch) override;
    void Key(const std::string& name) override;
    void CaptureNextFrame() override {}
    std::string SaveCapture(const std::string& fileName) override;

private:
    FrontEnd& frontEnd;
};

}  // namespace Web
