#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of a label's text drawn at one size.
struct TextRun {
    std::string text;
    float size = 0;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. `<size=N>...</size>` (N a positive number) draws its content at
// size N; tags nest. Anything else that looks like a tag, a closing tag without an opening one,
// and an unfinished tag are ordinary text. An opening tag left unclosed applies to the end.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);

}  // namespace Engine
