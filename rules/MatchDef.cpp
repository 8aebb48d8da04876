/*
 * Serves the glyph definitions from tables built out of GlyphForms, in both directions. Character
 * to glyph goes through ordered maps holding all forms. Code to character goes through hash maps
 * derived from those, where keys compare by MatchCode's hash, so a look-alike set is found as
 * well. Every table is a function-local static, so initialization is thread-safe and happens in
 * order of need.
 */
#include "rules/MatchDef.h"

#include <algorithm>

#include "rules/GlyphForms.h"

namespace {

struct GlyphTables {
    std::map<std::int32_t, MatchValue> numberValues;
    std::map<OperatorType, MatchValue> operatorValues;
    MatchValue equalValue;

    // equalValue has no default constructor and must be set here; FormsOf is static and touches no
    // member, so it can run this early.
    GlyphTables() : equalValue(MatchType::Equal, FormsOf('=')) {
        for (std::int32_t digit = 0; digit < 10; ++digit) {
            numberValues.emplace(
                digit, MatchValue(MatchType::Number, FormsOf(static_cast<char>('0' + digit))));
        }
        for (const auto type : {OperatorType::Add, OperatorType::Minus, OperatorType::Multiply,
                                OperatorType::Divide}) {
            operatorValues.emplace(
                type, MatchValue(MatchType::Operator, FormsOf(OperatorCharacter(type))));
        }
    }

    // The forms of one character, canonical first, as GlyphForms lists them.
    static std::vector<std::vector<std::int32_t>> FormsOf(char character) {
        std::vector<std::vector<std::int32_t>> forms;
        for (const GlyphForm& form : GlyphForms) {
            if (form.character == character) {
                forms.emplace_back(form.Positions().begin(), form.Positions().end());
            }
        }
        return forms;
    }
};

// References and pointers handed out by the lookups point into this object, which is not changed
// after construction.
const GlyphTables& Tables() {
    static const GlyphTables tables;
    return tables;
}

}  // namespace

const std::map<std::int32_t, MatchValue>& MatchDef::NumberValues() {
    return Tables().numberValues;
}

const std::map<OperatorType, MatchValue>& MatchDef::OperatorValues() {
    return Tables().operatorValues;
}

const MatchValue& MatchDef::EqualValue() {
    return Tables().equalValue;
}

const MatchDef::NumberMap& MatchDef::Numbers() {
    static const NumberMap numbers = [] {
        NumberMap map;
        for (const auto& [digit, value] : NumberValues()) {
            // Only the canonical form becomes a key, unlike in Operators, where each form does.
            map.emplace(value.code(), digit);
        }
        return map;
    }();
    return numbers;
}

const MatchDef::OperatorMap& MatchDef::Operators() {
    static const OperatorMap operators = [] {
        OperatorMap map;
        for (const auto& [type, value] : OperatorValues()) {
            for (const auto& form : value.codes) {
                // Minus takes three entries, for positions 7, 8 and 9, all leading to the same
                // operator.
                map.emplace(form, type);
            }
        }
        return map;
    }();
    return operators;
}

const MatchValue* MatchDef::GetNumberValue(std::int32_t number) {
    const auto& values = NumberValues();
    const auto it = values.find(number);
    return it == values.end() ? nullptr : &it->second;
}

std::int32_t MatchDef::GetNumber(const MatchCode& code) {
    const auto it = Numbers().find(code);
    // Zero is a digit, so -1 marks a miss.
    return it == Numbers().end() ? -1 : it->second;
}

const MatchValue* MatchDef::GetOperatorValue(OperatorType type) {
    const auto& values = OperatorValues();
    const auto it = values.find(type);
    return it == values.end() ? nullptr : &it->second;
}

OperatorType MatchDef::GetOperator(const MatchCode& code) {
    const auto it = Operators().find(code);
    return it == Operators().end() ? OperatorType::None : it->second;
}

// Compares by hash with each of the three forms, so look-alikes count as equal signs too.
bool MatchDef::IsEqual(const MatchCode& code) {
    const auto& forms = EqualValue().codes;
    return std::any_of(forms.begin(), forms.end(),
                       [&](const MatchCode& form) { return form == code; });
}
