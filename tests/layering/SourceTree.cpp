/*
 * Finds the product's C++ files, reads their include lines as text and maps paths to layers.
 * ProductFiles prunes its walk with IsOutsideProduct, and the relative paths it returns are what
 * IncludesOf and LayerOf take. Nothing is preprocessed, so an include under an inactive #if is
 * reported too.
 */
#include "layering/SourceTree.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace Layering {

namespace {

constexpr std::array<std::string_view, 5> kCppExtensions{".h", ".hpp", ".cpp", ".cc", ".inl"};

// Folders whose subfolders are layers of their own.
constexpr std::array<std::string_view, 1> kFoldersOfLayers{"platform"};

std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

}  // namespace

bool IsOutsideProduct(const std::string& path) {
    const std::string top = TopFolder(path);
    // A path without '/' is a file directly in the root and counts as outside. The "build" prefix
    // also covers names such as build-debug.
    return top == "tests" || top == "bench" || top == "fuzz" || top.starts_with("build") ||
           top.starts_with(".") || path.find('/') == std::string::npos;
}

std::vector<std::string> ProductFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        // The added '/' keeps a top-level folder from looking like a file in the root, which would
        // prune the whole folder.
        if (IsOutsideProduct(relative + (it->is_directory() ? "/" : ""))) {
            if (it->is_directory()) {
                // Skipping the entry alone would still let the iterator descend into the folder.
                it.disable_recursion_pending();
            }
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && std::find(kCppExtensions.begin(), kCppExtensions.end(),
                                               extension) != kCppExtensions.end()) {
            files.push_back(relative);
        }
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Include> IncludesOf(const std::filesystem::path& root, const std::string& file) {
    // Group 1 is the opening quote or bracket, group 2 the target. A line starting with // doesn't
    // match, nor does an include that names a macro.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(root / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, includeLine)) {
            includes.push_back({file, line, match[2].str(), match[1].str() == "\""});
        }
    }
    return includes;
}

std::string LayerOf(const std::string& path) {
    const std::string top = TopFolder(path);
    if (std::find(kFoldersOfLayers.begin(), kFoldersOfLayers.end(), top) ==
        kFoldersOfLayers.end()) {
        return top;
    }
    // For platform/sdl/Window.cpp the search starts after "platform/" and the result is
    // platform/sdl. A file directly in platform/ has no second '/' and gets platform.
    const std::size_t second = path.find('/', top.size() + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

}  // namespace Layering
