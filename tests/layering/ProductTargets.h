#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The product's CMake targets as the build sees them (build/product-targets.txt, written by
// ms_write_product_manifest): kind, folder, sources and direct link libraries.
namespace Layering {

struct ProductTarget {
    std::string name;
    std::string type;                  // STATIC_LIBRARY, EXECUTABLE, ...
    std::string folder;                // relative to the root
    std::vector<std::string> sources;  // relative to the root
    std::vector<std::string> links;    // as given to target_link_libraries
    bool IsLibrary() const { return type != "EXECUTABLE"; }
};

class ProductTargets {
public:
    // Throws std::runtime_error when the manifest cannot be read.
    static ProductTargets Read(const std::filesystem::path& manifest,
                               const std::filesystem::path& root);

    const std::vector<ProductTarget>& All() const { return targets; }
    const ProductTarget* Find(const std::string& name) const;

    // The library a header belongs to: the one that lists it or the source of the same name
    // beside it, else the only library of its folder or of the nearest folder above that has
    // libraries. Empty when there is none; `ambiguous` is set when a folder has several.
    std::optional<std::string> OwnerOfHeader(const std::string& header, bool& ambiguous) const;

    // The target that builds a source file, if any.
    std::optional<std::string> TargetOfSource(const std::string& source) const;

private:
    std::vector<ProductTarget> targets;
    std::map<std::string, std::string> targetOfFile;  // listed sources and headers
};

}  // namespace Layering
