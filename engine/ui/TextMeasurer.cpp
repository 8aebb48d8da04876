#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Utf8CodePoints.h"

namespace Engine {

using Utf8::CodePoints;
using Utf8::PrefixBytes;

std::size_t TextMeasurer::Fit(std::string_view text, int pixels, int room) {
    // The longest start that fits, by halving: widths grow with the length of the start.
    std::size_t low = 0;
    std::size_t high = CodePoints(text);
    while (low < high) {
        // Rounded up so that low moves: with low 3 and high 4, rounding down would try 3 forever.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (Width(text.substr(0, PrefixBytes(text, middle)), pixels) <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

}  // namespace Engine
