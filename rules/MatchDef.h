#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

#include "rules/MatchCode.h"
#include "rules/MatchValue.h"
#include "rules/OperatorType.h"

// The glyph tables: which positions form which character, and the lookups both ways.
// Built once on first use and never changed; the two reverse maps are built on their own
// first use.
class MatchDef {
public:
    using NumberMap = std::unordered_map<MatchCode, std::int32_t, MatchCodeHash>;
    using OperatorMap = std::unordered_map<MatchCode, OperatorType, MatchCodeHash>;

    MatchDef() = delete;

    static const std::map<std::int32_t, MatchValue>& NumberValues();
    static const std::map<OperatorType, MatchValue>& OperatorValues();
    static const MatchValue& EqualValue();

    // Canonical form of every digit -> the digit.
    static const NumberMap& Numbers();
    // Every form of every operator (all three minus forms) -> the operator.
    static const OperatorMap& Operators();

    // nullptr when the number is not a digit.
    static const MatchValue* GetNumberValue(std::int32_t number);
    // The digit whose form equals the code, or -1.
    static std::int32_t GetNumber(const MatchCode& code);
    // nullptr for None and anything outside Add..Divide.
    static const MatchValue* GetOperatorValue(OperatorType type);
    static OperatorType GetOperator(const MatchCode& code);
    static const MatchValue& GetEqualValue() { return EqualValue(); }
    static bool IsEqual(const MatchCode& code);
};
