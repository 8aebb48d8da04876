/*
 * Chooses the face by trying the override file first and the built-in bytes second. Every failure
 * of the override ends in a warning and a null result, which sends control on to the built-in
 * font. The caller gets a face object either way, though it may be unusable.
 */
#include "platform/sdl/Fonts.h"

#include <cerrno>
#include <cstring>

#include "engine/files/LimitedFile.h"
#include "engine/fonts/BuiltInFont.h"
#include "engine/log/Console.h"
#include "platform/sdl/RwFileSource.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {

std::unique_ptr<FontFace> FromFile(const std::string& path) {
    std::string reason;
    try {
        if (auto data = Engine::ReadLimitedFile(path, Engine::FileKind::Font)) {
            auto face = std::make_unique<FontFace>(std::move(*data));
            if (face->Usable()) {
                return face;
            }
            Engine::Console::Warning(
                "the font \"{0}\" is unusable ({1}); drawing with the built-in font", path,
                face->OpenError());
            return nullptr;
        }
        // An empty result brings no reason with it, so it is reported as a missing file.
        reason = std::strerror(ENOENT);
    } catch (const Engine::FileRefused& refused) {
        reason = refused.Reason();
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
    // These bytes are not copied into the face, unlike those of an override file, which it owns.
    auto face = std::make_unique<FontFace>(Engine::BuiltInFont());
    if (!face->Usable()) {
        // Only a font library that does not start comes here.
        Engine::Console::Error("the built-in font is unusable ({0}): texts are not drawn",
                               face->OpenError());
    }
    return face;
}

}  // namespace Sdl
