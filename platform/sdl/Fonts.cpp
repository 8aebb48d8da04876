#include "platform/sdl/Fonts.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/fonts/BuiltInFont.h"
#include "engine/log/Console.h"
#include "platform/sdl/RwFileSource.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {

// Why `path` cannot be read as a font file, or "" when it can be tried.
std::string NotAFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return {};  // opening it says why
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return "it is a directory";
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return "it is not a regular file";
    }
    return {};
}

std::unique_ptr<FontFace> FromFile(const std::string& path) {
    std::string reason = NotAFile(path);
    if (reason.empty()) {
        SDL_ClearError();
        if (auto data = ReadAll(SDL_RWFromFile(path.c_str(), "rb"))) {
            auto face = std::make_unique<FontFace>(std::move(*data));
            if (face->Usable()) {
                return face;
            }
            Engine::Console::Warning(
                "the font \"{0}\" is unusable ({1}); drawing with the built-in font", path,
                face->OpenError());
            return nullptr;
        }
        reason = LastError();
    }
    Engine::Console::Warning("cannot read the font \"{0}\" ({1}); drawing with the built-in font",
                             path, reason);
    return nullptr;
}

}  // namespace

std::unique_ptr<FontFace> LoadFont(const std::string& overrideFile) {
    if (!overrideFile.empty()) {
        if (auto face = FromFile(overrideFile)) {
            return face;
        }
    }
    auto face = std::make_unique<FontFace>(Engine::BuiltInFont());
    if (!face->Usable()) {
        // Only a font library that does not start comes here.
        Engine::Console::Error("the built-in font is unusable ({0}): texts are not drawn",
                               face->OpenError());
    }
    return face;
}

}  // namespace Sdl
