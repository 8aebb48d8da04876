#include "platform/sdl/Fonts.h"

#include <SDL.h>

#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
constexpr const char* AssetFont = "fonts/DejaVuSans.ttf";
constexpr const char* SystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

std::string LoadFontData(const RwFileSource& assets, const std::string& overrideFile) {
    if (!overrideFile.empty()) {
        if (auto data = ReadAll(SDL_RWFromFile(overrideFile.c_str(), "rb"))) {
            return std::move(*data);
        }
        Engine::Console::Error("cannot read the font \"{0}\": {1}", overrideFile, LastError());
    }
    if (auto data = assets.Read(AssetFont)) {
        return std::move(*data);
    }
    if (auto data = ReadAll(SDL_RWFromFile(SystemFont, "rb"))) {
        return std::move(*data);
    }
    Engine::Console::Error(
        "no font: texts are not drawn (install fonts-dejavu-core, or pass --font FILE)");
    return {};
}

}  // namespace Sdl
