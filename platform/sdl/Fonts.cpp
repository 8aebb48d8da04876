#include "platform/sdl/Fonts.h"

#include "engine/files/LimitedFile.h"
#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
constexpr const char* AssetFont = "fonts/DejaVuSans.ttf";
constexpr const char* SystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

std::string LoadFontData(const RwFileSource& assets, const std::string& overrideFile) {
    if (!overrideFile.empty()) {
        try {
            if (auto data = Engine::ReadLimitedFile(overrideFile, Engine::FileKind::Font)) {
                return std::move(*data);
            }
            Engine::Console::Error("cannot read the font \"{0}\": no such file", overrideFile);
        } catch (const Engine::FileRefused& refused) {
            Engine::Console::Error("cannot read the font \"{0}\": {1}", overrideFile,
                                   refused.Reason());
        }
    }
    try {
        if (auto data = assets.Read(AssetFont)) {
            return std::move(*data);
        }
    } catch (const Engine::FileRefused& refused) {
        Engine::Console::Error("cannot read the font: {0}", refused.what());
    }
    try {
        if (auto data = Engine::ReadLimitedFile(SystemFont, Engine::FileKind::Font)) {
            return std::move(*data);
        }
    } catch (const Engine::FileRefused& refused) {
        Engine::Console::Error("cannot read the font: {0}", refused.what());
    }
    Engine::Console::Error(
        "no font: texts are not drawn (install fonts-dejavu-core, or pass --font FILE)");
    return {};
}

}  // namespace Sdl
