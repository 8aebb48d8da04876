#pragma once

#include <string>

// The help text data asset.
struct GameInfo {
    std::string info;
};
