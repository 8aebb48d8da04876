/*
 * Gives each kind its name for display; a value outside the enumerators yields "Unknown".
 */
#include "rules/MatchType.h"

std::string_view ToString(MatchType type) {
    switch (type) {
        case MatchType::Number:
            return "Number";
        case MatchType::Operator:
            return "Operator";
        case MatchType::Equal:
            return "Equal";
    }
    return "Unknown";
}
