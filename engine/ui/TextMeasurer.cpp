#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

// The byte length of the first `count` code points.
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) {
            ++i;
        }
    }
    return i;
}

int Advance(int pixels) {
    return std::max(1, static_cast<int>(std::lround(0.6 * pixels)));
}

}  // namespace

std::size_t TextMeasurer::Fit(std::string_view text, int pixels, int room) {
    // The longest start that fits, by halving: widths grow with the length of the start.
    std::size_t low = 0;
    std::size_t high = CodePoints(text);
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (Width(text.substr(0, PrefixBytes(text, middle)), pixels) <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

FontMetrics FixedAdvanceMeasurer::Metrics(int pixels) {
    return {static_cast<int>(std::lround(0.95 * pixels)),
            static_cast<int>(std::lround(1.2 * pixels))};
}

int FixedAdvanceMeasurer::Width(std::string_view text, int pixels) {
    return static_cast<int>(CodePoints(text)) * Advance(pixels);
}

std::size_t FixedAdvanceMeasurer::Fit(std::string_view text, int pixels, int room) {
    if (room <= 0) {
        return 0;
    }
    return std::min(CodePoints(text), static_cast<std::size_t>(room / Advance(pixels)));
}

FixedAdvanceMeasurer& FixedAdvanceMeasurer::Shared() {
    static FixedAdvanceMeasurer shared;
    return shared;
}

}  // namespace Engine
