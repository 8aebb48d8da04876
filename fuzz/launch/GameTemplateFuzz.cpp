// A template of the game's own built from arbitrary bytes, with the game's other templates and
// assets beside it, and run for a second of game time: it may name any of the game's component
// types (views, the play screen, the cells, the launch objects) with any settings. The result is
// a node tree, nothing, or a TemplateError; never a crash.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/core/Scene.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateError.h"
#include "engine/runtime/CurrentServices.h"
#include "launch/GameLaunch.h"

namespace {

constexpr std::string_view kFuzzPath = "UI/Fuzz.json";

// The shipped assets with the fuzzed template beside them.
class WithFuzzedTemplate final : public Engine::FileSource {
public:
    explicit WithFuzzedTemplate(std::string text)
        : assets(MATCHSTICKS_ASSETS), text(std::move(text)) {}
    std::optional<std::string> Read(std::string_view path) const override {
        return path == kFuzzPath ? std::optional<std::string>(text) : assets.Read(path);
    }

private:
    Engine::DirectoryFileSource assets;
    std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Console::SetEnabled(false);
    Engine::Resources resources(std::make_shared<WithFuzzedTemplate>(
                                    std::string(reinterpret_cast<const char*>(data), size)),
                                GameComponentRegistry());
    Engine::PreferenceStore preferences;
    Engine::HeadlessMusicOutput music;
    Engine::CurrentServices services;
    services.Install<Engine::Resources>(&resources)
        .Install<Engine::PreferenceStore>(&preferences)
        .Install<Engine::MusicOutput>(&music);
    {
        Engine::Scene scene;
        try {
            if (auto made = resources.LoadTemplate("UI/Fuzz")) {
                made->Instantiate(scene);
            }
        } catch (const Engine::TemplateError&) {
        }
        // Long enough for views to open, the first equation to show and fades to end.
        for (int frame = 0; frame < 30; ++frame) {
            scene.Step(1.0f / 30);
        }
    }
    return 0;
}
