#include "platform/web/PageScript.h"

#include "engine/log/Console.h"
#include "platform/web/FrontEnd.h"
#include "platform/web/KeyInput.h"
#include "platform/web/PointerInput.h"

namespace Web {

namespace {
// Pointer ids no browser hands out (they count up from 1), so a script never meets a real one.
constexpr int ScriptMouse = -101;
constexpr int ScriptFinger = -102;
}  // namespace

Engine::Scene& PageScript::GetScene() {
    return frontEnd.GetScene();
}

void PageScript::Pointer(Host::PointerStep step, Engine::Vec2 screenPixels, bool touch) {
    frontEnd.Pointers().Handle(step, touch ? ScriptFinger : ScriptMouse,
                               touch ? PointerDevice::Touch : PointerDevice::Mouse,
                               step == Host::PointerStep::Move ? -1 : 0, screenPixels);
}

void PageScript::Key(const std::string& name) {
    frontEnd.KeyPresses().Press(name);
}

std::string PageScript::SaveCapture(const std::string& fileName) {
    Engine::Console::Info("script: {0} is not written in the browser", fileName);
    return {};
}

}  // namespace Web
