// Reading arbitrary bytes as a template and building it: a node tree, nothing (no template), or
// a TemplateError naming the template; never a crash, and the scene steps on afterwards.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Console.h"
#include "engine/resources/MemoryFileSource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Console::SetEnabled(false);
    auto files = std::make_shared<Engine::MemoryFileSource>();
    files->Add("UI/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    Engine::Resources resources(files);
    Engine::Scene scene;
    try {
        if (auto made = resources.LoadTemplate("UI/Fuzz")) {
            made->Instantiate(scene);
        }
    } catch (const Engine::TemplateError&) {
    }
    scene.Step(0.02f);
    scene.Step(0.02f);
    return 0;
}
