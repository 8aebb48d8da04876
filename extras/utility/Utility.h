#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/image/Texture.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"

namespace Orlin {

// Small general helpers. The random ones draw from the engine's generator, except
// GetRandomList, which seeds its own from the clock.
class Utility {
public:
    // Decodes PNG or JPEG bytes into a new texture of the picture's size; bytes that are no
    // picture are an Engine::ImageError.
    static Engine::Texture ByteToTexture2D(std::span<const std::uint8_t> b);

    // A random permutation of 0 .. to-1, every one equally likely; empty for 0. A negative `to`
    // is std::out_of_range.
    static std::vector<int> GetRandomSequence(int to);

    // The time between two points, in milliseconds, whichever comes first (at the 100 ns
    // resolution of a tick).
    template <class Clock, class Duration>
    static double CalcTimeLag(std::chrono::time_point<Clock, Duration> begin,
                              std::chrono::time_point<Clock, Duration> end) {
        const std::int64_t from = Ticks(begin);
        const std::int64_t to = Ticks(end);
        // The difference of two int64 may not fit in one; its magnitude fits in a uint64.
        const std::uint64_t lag =
            from > to ? static_cast<std::uint64_t>(from) - static_cast<std::uint64_t>(to)
                      : static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
        return static_cast<double>(lag) / 10000.0;
    }

    // A shuffled copy: each element in turn is inserted at a random place of the result.
    template <class T>
    static std::vector<T> RandomSort(const std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            const int at = Engine::Random::Range(0, static_cast<int>(result.size()) + 1);
            result.insert(result.begin() + at, item);
        }
        return result;
    }

    // A shuffled copy: elements are picked at random from what is left, one after another.
    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>& inputList) {
        std::vector<T> left = inputList;
        std::vector<T> result;
        result.reserve(left.size());
        Engine::RandomGenerator random(ClockMilliseconds());
        while (!left.empty()) {
            const int at = random.Range(0, static_cast<int>(left.size()));
            result.push_back(std::move(left[static_cast<std::size_t>(at)]));
            left.erase(left.begin() + at);
        }
        return result;
    }

private:
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    template <class Clock, class Duration>
    static std::int64_t Ticks(std::chrono::time_point<Clock, Duration> point) {
        return std::chrono::duration_cast<Tick>(point.time_since_epoch()).count();
    }

    // The millisecond part (0 to 999) of the current time.
    static std::uint64_t ClockMilliseconds();
};

}  // namespace Orlin
