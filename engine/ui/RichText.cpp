/*
 * Splits tagged text into sized runs in one pass over a stack of sizes. When ParseRichText meets a
 * '<' it asks MatchOpenSize for an opening tag, then looks for a closing one. A recognised tag
 * flushes the text gathered so far at the old size before the stack changes; other characters,
 * including malformed tags, are copied as they are.
 */
#include "engine/ui/RichText.h"

#include <cmath>

#include "engine/log/NumberText.h"

namespace Engine {

namespace {

// "<size=N>" at the start of `text`: its length and N, or 0.
std::size_t MatchOpenSize(std::string_view text, float& size) {
    constexpr std::string_view prefix = "<size=";
    if (!text.starts_with(prefix)) {
        return 0;
    }
    // No size is written with more characters than this; looking further would make a text
    // of many unfinished tags quadratic.
    constexpr std::size_t LongestNumber = 32;
    const std::size_t close = text.substr(0, prefix.size() + LongestNumber + 1).find('>');
    if (close == std::string_view::npos) {
        return 0;
    }
    const std::string_view number = text.substr(prefix.size(), close - prefix.size());
    const auto value = ParseFloat(number);
    // The negated comparison turns away NaN as well as zero and negative sizes.
    if (!value || !(*value > 0) || !std::isfinite(*value)) {
        return 0;
    }
    size = *value;
    return close + 1;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize) {
    std::vector<TextRun> runs;
    std::vector<float> sizes{baseSize};
    std::string current;
    const auto flush = [&] {
        if (!current.empty()) {
            // Equal neighbours merge: with base size 40, "a<size=40>b" gives the single run "ab",
            // not two.
            if (!runs.empty() && runs.back().size == sizes.back()) {
                runs.back().text += current;
            } else {
                runs.push_back({current, sizes.back()});
            }
            current.clear();
        }
    };
    constexpr std::string_view closeTag = "</size>";
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            float size = 0;
            if (const std::size_t length = MatchOpenSize(text.substr(i), size)) {
                flush();
                sizes.push_back(size);
                i += length;
                continue;
            }
            // The base size at the bottom is not popped, so sizes.back() stays valid however many
            // closing tags follow.
            if (text.substr(i).starts_with(closeTag) && sizes.size() > 1) {
                flush();
                sizes.pop_back();
                i += closeTag.size();
                continue;
            }
        }
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

}  // namespace Engine
