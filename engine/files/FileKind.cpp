/*
 * Sorts asset paths into file kinds by the text after the last dot, ignoring case and without
 * opening the file.
 */
#include "engine/files/FileKind.h"

#include <cctype>
#include <string>

namespace Engine {

namespace {

std::string Extension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot in a directory name does not count: in "a.b/readme" it lies before the slash, so the
    // extension is empty.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) {
        // std::tolower is undefined for most negative values, which a plain char may hold outside
        // ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

}  // namespace

FileKind AssetKind(std::string_view assetPath) {
    const std::string extension = Extension(assetPath);
    if (extension == "json") {
        return FileKind::Json;
    }
    if (extension == "png" || extension == "jpg" || extension == "jpeg") {
        return FileKind::Picture;
    }
    if (extension == "ttf" || extension == "otf" || extension == "ttc") {
        return FileKind::Font;
    }
    if (extension == "ogg" || extension == "wav" || extension == "mp3" || extension == "flac") {
        return FileKind::Sound;
    }
    return FileKind::Other;
}

}  // namespace Engine
