#include "engine/random/Random.h"

#include <chrono>
#include <random>

namespace Engine {

namespace {

std::uint64_t EntropySeed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // Some platforms have no entropy device; the clock still varies from run to run.
        return static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

}  // namespace

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(EntropySeed());
    return generator;
}

}  // namespace Engine
