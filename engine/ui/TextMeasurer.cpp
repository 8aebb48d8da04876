#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8CodePoints.h"

namespace Engine {

namespace {

using Utf8::CodePoints;
using Utf8::PrefixBytes;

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
