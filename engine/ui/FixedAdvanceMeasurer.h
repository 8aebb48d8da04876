#pragma once

#include <cstddef>
#include <string_view>

#include "engine/ui/TextMeasurer.h"

namespace Engine {

// The measurer of runs without a font (headless scenes, tests): every code point is
// 0.6 em wide, a line 1.2 em tall with its baseline at 0.95 em. Deterministic everywhere.
class FixedAdvanceMeasurer final : public TextMeasurer {
public:
    FontMetrics Metrics(int pixels) override;
    int Width(std::string_view text, int pixels) override;
    std::size_t Fit(std::string_view text, int pixels, int room) override;

    // The one instance a canvas uses until a back end gives it another.
    static FixedAdvanceMeasurer& Shared();
};

}  // namespace Engine
