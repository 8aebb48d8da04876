#include "rules/MatchDef.h"

#include <algorithm>

namespace {

struct GlyphTables {
    std::map<std::int32_t, MatchValue> numberValues;
    std::map<OperatorType, MatchValue> operatorValues;
    MatchValue equalValue;

    GlyphTables() : equalValue(MatchType::Equal, {{8, 9}, {7, 8}, {7, 9}}) {
        const std::vector<std::int32_t> digitForms[10] = {
            {1, 2, 3, 4, 5, 6}, {4, 5},       {1, 3, 4, 6, 7},
            {3, 4, 5, 6, 7},    {2, 4, 5, 7}, {2, 3, 5, 6, 7},
            {1, 2, 3, 5, 6, 7}, {3, 4, 5},    {1, 2, 3, 4, 5, 6, 7},
            {2, 3, 4, 5, 6, 7},
        };
        for (std::int32_t digit = 0; digit < 10; ++digit) {
            numberValues.emplace(digit, MatchValue(MatchType::Number, digitForms[digit]));
        }
        operatorValues.emplace(OperatorType::Add, MatchValue(MatchType::Operator, {7, 10}));
        operatorValues.emplace(
            OperatorType::Minus,
            MatchValue(MatchType::Operator, std::vector<std::vector<std::int32_t>>{{7}, {8}, {9}}));
        operatorValues.emplace(OperatorType::Multiply, MatchValue(MatchType::Operator, {11, 12}));
        operatorValues.emplace(OperatorType::Divide, MatchValue(MatchType::Operator, {7, 13}));
    }
};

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

bool MatchDef::IsEqual(const MatchCode& code) {
    const auto& forms = EqualValue().codes;
    return std::any_of(forms.begin(), forms.end(),
                       [&](const MatchCode& form) { return form == code; });
}
