#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/EffectOutput.h"

namespace Engine {

// Plays nothing aloud: it keeps the names of the clips it was given, and the patterns it was
// asked to vibrate, in order.
class HeadlessEffectOutput final : public EffectOutput {
public:
    void Play(const AudioClip& clip) override { played.push_back(clip.name); }
    void Vibrate(std::span<const std::uint16_t> pattern) override {
        vibrated.emplace_back(pattern.begin(), pattern.end());
    }
    const std::vector<std::string>& Played() const { return played; }
    const std::vector<std::vector<std::uint16_t>>& Vibrated() const { return vibrated; }
    void Clear() {
        played.clear();
        vibrated.clear();
    }

private:
    std::vector<std::string> played;
    std::vector<std::vector<std::uint16_t>> vibrated;
};

}  // namespace Engine
