#pragma once

#include <string>

// The help text data asset: the text as a mouse and keys play, and optionally the words for a
// finger and the sentence about the keys, for a device played by touch.
struct GameInfo {
    std::string info;
    // For touch ("" when the asset has none: `info` then serves everywhere).
    std::string touchInfo;
    // Added to `touchInfo` where a keyboard is at hand as well.
    std::string keysInfo;
};
