/*
 * Writes a code as its positions in stored order with commas between; an empty code gives empty
 * text.
 */
#include "rules/MatchCode.h"

#include <ostream>

std::string MatchCode::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const MatchCode& code) {
    return out << code.ToString();
}
