#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

// The kinds of file the game and its tools read. Each kind has a size limit, so that no file
// can make a program take more memory or time than the largest sensible file of its kind.
enum class FileKind {
    Json,      // templates, the level file, the help text, the track list
    Picture,   // PNG and JPEG pictures
    Font,      // TrueType and OpenType fonts
    Sound,     // music tracks and sound effects
    Script,    // input scripts
    Settings,  // the preference file
    Score,     // the synthesiser's scores
    Other,     // any other asset
};

struct FileLimit {
    FileKind kind;
    std::string_view name;  // for messages: "a font may have at most ..."
    std::uint64_t maxBytes;
};

// The one list of file size limits, shared by the game and the tools.
inline constexpr std::array<FileLimit, 8> FileLimits = {{
    {FileKind::Json, "JSON file", 1u << 20},
    {FileKind::Picture, "picture", 16u << 20},
    {FileKind::Font, "font", 32u << 20},
    {FileKind::Sound, "sound file", 64u << 20},
    {FileKind::Script, "input script", 1u << 20},
    {FileKind::Settings, "preference file", 1u << 20},
    {FileKind::Score, "score", 1u << 20},
    {FileKind::Other, "asset", 2u << 20},
}};

constexpr const FileLimit& LimitOf(FileKind kind) {
    for (const FileLimit& limit : FileLimits) {
        if (limit.kind == kind) {
            return limit;
        }
    }
    return FileLimits.back();
}

// The kind of an asset by its name's ending: ".json" is Json, ".png" a Picture, and so on.
FileKind AssetKind(std::string_view assetPath);

}  // namespace Engine
