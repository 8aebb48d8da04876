/*
 * Implements the helpers that need no template: picture decoding, a random permutation and the
 * clock value that seeds GetRandomList.
 */
#include "extras/utility/Utility.h"

#include <stdexcept>

#include "engine/log/Format.h"

namespace Orlin {

Engine::Texture Utility::ByteToTexture2D(std::span<const std::uint8_t> b) {
    Engine::Texture texture(1, 1);
    texture.LoadImage(b);
    return texture;
}

std::vector<int> Utility::GetRandomSequence(int to) {
    // Checked before the cast, which would turn a negative number into a huge size.
    if (to < 0) {
        throw std::out_of_range(Engine::Format("to: a sequence of {0} numbers", to));
    }
    const auto size = static_cast<std::size_t>(to);
    std::vector<int> work(size);
    for (int i = 0; i < to; ++i) {
        work[static_cast<std::size_t>(i)] = i;
    }
    // Draw from the numbers not yet drawn, then fill the hole with the last of them.
    std::vector<int> result(size);
    for (int j = 0; j < to; ++j) {
        const auto k = static_cast<std::size_t>(Engine::Random::Range(0, to - j));
        result[static_cast<std::size_t>(j)] = work[k];
        // With to = 3 and k = 0 first, work goes from 0, 1, 2 to 2, 1, 2, and the next draw covers
        // only its first two places.
        work[k] = work[static_cast<std::size_t>(to - j - 1)];
    }
    return result;
}

std::uint64_t Utility::ClockMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace Orlin
