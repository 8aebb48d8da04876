/*
 * Turns a line-based manifest of build targets into lookups from a file to the target that builds
 * or owns it. Read fills the target list and the file-to-target map in a single pass, and the
 * const lookups work from those two alone. Paths are compared as plain strings, so callers pass
 * them relative to the root with '/' between folders, the form RelativeTo stores.
 */
#include "layering/ProductTargets.h"

#include <fstream>
#include <stdexcept>

namespace Layering {

namespace {

// Works on the text of the paths and never touches the disk. With root /r, /r/a/../b/x.cpp becomes
// b/x.cpp.
std::string RelativeTo(const std::filesystem::path& root, const std::filesystem::path& path) {
    return path.lexically_normal().lexically_relative(root.lexically_normal()).generic_string();
}

std::string Stem(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

ProductTargets ProductTargets::Read(const std::filesystem::path& manifest,
                                    const std::filesystem::path& root) {
    std::ifstream in(manifest);
    if (!in) {
        throw std::runtime_error("cannot read " + manifest.string());
    }
    ProductTargets result;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (kind == "target") {
            ProductTarget target;
            const std::size_t first = rest.find(' ');
            const std::size_t second = rest.find(' ', first + 1);
            target.name = rest.substr(0, first);
            target.type = rest.substr(first + 1, second - first - 1);
            // The folder is all that follows the second space, so it may hold spaces itself. With
            // root /r, "target ui STATIC_LIBRARY /r/engine/ui" gives ui, STATIC_LIBRARY and
            // engine/ui.
            target.folder = RelativeTo(root, rest.substr(second + 1));
            // Source and link lines attach to the last target pushed, so the manifest must put
            // them after their target line; any that come earlier are skipped.
            result.targets.push_back(std::move(target));
        } else if (result.targets.empty() || rest.empty()) {
            continue;
        } else if (kind == "source") {
            ProductTarget& target = result.targets.back();
            std::filesystem::path path(rest);
            if (path.is_relative()) {
                path = root / target.folder / path;
            }
            target.sources.push_back(RelativeTo(root, path));
            // A file listed by several targets maps to the last one read.
            result.targetOfFile[target.sources.back()] = target.name;
        } else if (kind == "link") {
            result.targets.back().links.push_back(rest);
        }
    }
    return result;
}

const ProductTarget* ProductTargets::Find(const std::string& name) const {
    for (const auto& target : targets) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}

std::optional<std::string> ProductTargets::TargetOfSource(const std::string& source) const {
    const auto found = targetOfFile.find(source);
    if (found == targetOfFile.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> ProductTargets::OwnerOfHeader(const std::string& header,
                                                         bool& ambiguous) const {
    ambiguous = false;
    if (const auto listed = TargetOfSource(header)) {
        return listed;
    }
    for (const char* extension : {".cpp", ".cc"}) {
        if (const auto beside = TargetOfSource(Stem(header) + extension)) {
            return beside;
        }
    }
    // For engine/ui/Text.h this tries engine/ui, then engine, and ends when no folder is left.
    // Executables don't count here, though the two checks above accept them.
    for (std::string folder = FolderOf(header); !folder.empty(); folder = FolderOf(folder)) {
        std::vector<std::string> libraries;
        for (const auto& target : targets) {
            if (target.IsLibrary() && target.folder == folder) {
                libraries.push_back(target.name);
            }
        }
        if (libraries.size() == 1) {
            return libraries.front();
        }
        // The nearest folder with libraries decides: the walk doesn't go on to a parent that has
        // just one.
        if (libraries.size() > 1) {
            ambiguous = true;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace Layering
