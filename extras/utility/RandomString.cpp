/*
 * Builds random codes one character at a time from a generator seeded anew in each call.
 */
#include "extras/utility/RandomString.h"

#include <chrono>
#include <cstdint>

#include "engine/random/RandomGenerator.h"

namespace Tamsel {

namespace {

Engine::RandomGenerator ClockSeeded() {
    // The tick count in 100 ns units: its low 32 bits or'ed with those of the count halved.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    // For a count of 6, binary 110 or'ed with 011 gives the seed 7.
    const std::uint32_t seed =
        static_cast<std::uint32_t>(bits) | static_cast<std::uint32_t>(bits >> 1);
    return Engine::RandomGenerator(seed);
}

}  // namespace

std::string RandomString::GenerateCheckCodeNum(int codeCount) {
    std::string code;
    if (codeCount <= 0) {
        return code;
    }
    auto random = ClockSeeded();
    code.reserve(static_cast<std::size_t>(codeCount));
    for (int i = 0; i < codeCount; ++i) {
        // Relies on Next not being negative, as the remainder would then fall below '0'.
        code += static_cast<char>('0' + random.Next() % 10);
    }
    return code;
}

std::string RandomString::GenerateCheckCode(int codeCount) {
    std::string code;
    if (codeCount <= 0) {
        return code;
    }
    auto random = ClockSeeded();
    code.reserve(static_cast<std::size_t>(codeCount));
    for (int i = 0; i < codeCount; ++i) {
        const int n = random.Next();
        // Odd numbers give letters, even ones digits. Since 26 and 10 are even, parity carries
        // over: 27 gives 1, 'B'; 28 gives 8, '8'. Letters thus come from B, D, F to Z and digits
        // from 0, 2, 4, 6, 8.
        code += n % 2 == 1 ? static_cast<char>('A' + n % 26) : static_cast<char>('0' + n % 10);
    }
    return code;
}

}  // namespace Tamsel
