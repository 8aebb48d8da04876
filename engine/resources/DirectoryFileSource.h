#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/FileSource.h"

namespace Engine {

// Assets under a directory of the file system.
class DirectoryFileSource final : public FileSource {
public:
    explicit DirectoryFileSource(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root; }
    std::optional<std::string> Read(std::string_view path) const override;

private:
    std::filesystem::path root;
};

}  // namespace Engine
