#pragma once

#include <string>
#include <vector>

#include "engine/audio/EffectOutput.h"

namespace Engine {

// Plays nothing aloud: it keeps the names of the clips it was given, in order.
class HeadlessEffectOutput final : public EffectOutput {
public:
    void Play(const AudioClip& clip) override { played.push_back(clip.name); }
    const std::vector<std::string>& Played() const { return played; }
    void Clear() { played.clear(); }

private:
    std::vector<std::string> played;
};

}  // namespace Engine
