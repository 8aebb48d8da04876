/*
 * Builds a glyph from one form or several; both constructors leave codes non-empty, which code()
 * relies on.
 */
#include "rules/MatchValue.h"

#include <stdexcept>

MatchValue::MatchValue(MatchType type_, std::vector<std::int32_t> form) : type(type_) {
    codes.emplace_back(std::move(form));
}

MatchValue::MatchValue(MatchType type_, std::vector<std::vector<std::int32_t>> forms)
    : type(type_) {
    if (forms.empty()) {
        throw std::invalid_argument("forms: a glyph needs at least one form");
    }
    codes.reserve(forms.size());
    for (auto& form : forms) {
        codes.emplace_back(std::move(form));
    }
}

std::string MatchValue::ToString() const {
    // The leading :: is needed because the member ToString hides the free one.
    return std::string(::ToString(type)) + " " + code().ToString();
}
