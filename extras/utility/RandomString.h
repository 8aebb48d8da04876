#pragma once

#include <string>

namespace Tamsel {

// Random codes (verification codes and the like). Each call seeds a generator of its own from
// the clock, so two calls within the same clock tick give the same text.
class RandomString {
public:
    // codeCount random decimal digits; empty for 0 or less.
    static std::string GenerateCheckCodeNum(int codeCount);

    // codeCount random characters, each an upper-case letter or a decimal digit; empty for 0
    // or less.
    static std::string GenerateCheckCode(int codeCount);
};

}  // namespace Tamsel
