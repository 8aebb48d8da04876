#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/MatchCode.h"
#include "rules/MatchType.h"

// The definition of one character: its kind and its accepted forms, the first being the
// canonical one that is drawn.
class MatchValue {
public:
    MatchValue(MatchType type, std::vector<std::int32_t> form);
    MatchValue(MatchType type, std::vector<std::vector<std::int32_t>> forms);

    MatchType type;
    std::vector<MatchCode> codes;

    const MatchCode& code() const { return codes.front(); }

    // "Number 4,5": the kind and the canonical form only.
    std::string ToString() const;
};
