/*
 * Measures text by arithmetic alone; Width and Fit share Advance, so the count Fit returns for a
 * positive room never measures wider than that room.
 */
#include "engine/ui/FixedAdvanceMeasurer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8CodePoints.h"

namespace Engine {

namespace {

using Utf8::CodePoints;

int Advance(int pixels) {
    // At least 1, because Fit divides by it; 20 pixels give 12.
    return std::max(1, static_cast<int>(std::lround(0.6 * pixels)));
}

}  // namespace

FontMetrics FixedAdvanceMeasurer::Metrics(int pixels) {
    return {static_cast<int>(std::lround(0.95 * pixels)),
            static_cast<int>(std::lround(1.2 * pixels))};
}

int FixedAdvanceMeasurer::Width(std::string_view text, int pixels) {
    return static_cast<int>(CodePoints(text)) * Advance(pixels);
}

std::size_t FixedAdvanceMeasurer::Fit(std::string_view text, int pixels, int room) {
    // A negative quotient would become a huge count in the cast to size_t.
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
