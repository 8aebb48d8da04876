#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/FileSource.h"

namespace Engine {

// Assets held in memory (tests, tools, generated content).
class MemoryFileSource final : public FileSource {
public:
    void Add(std::string path, std::string content);
    std::optional<std::string> Read(std::string_view path) const override;

private:
    std::map<std::string, std::string, std::less<>> files;
};

}  // namespace Engine
