#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The product's C++ files as the layering test reads them: every source and header under the
// top-level folders of the tree except tests/, bench/, fuzz/ and build output, with the files
// each one includes. Paths are relative to the root and use '/'.
namespace Layering {

struct Include {
    std::string file;    // the including file
    int line = 0;        // 1-based
    std::string target;  // what is between the quotes or the angle brackets
    bool quoted = false;
};

// The top-level folders that hold no product code.
bool IsOutsideProduct(const std::string& path);

// Every product C++ file (.h, .hpp, .cpp, .cc, .inl), sorted.
std::vector<std::string> ProductFiles(const std::filesystem::path& root);

// The #include lines of one file.
std::vector<Include> IncludesOf(const std::filesystem::path& root, const std::string& file);

// The layer a file belongs to: its top-level folder, or the first two folders under a folder of
// back ends (platform/sdl, platform/web).
std::string LayerOf(const std::string& path);

}  // namespace Layering
