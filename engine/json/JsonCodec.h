/*
 * Walks a record's JsonMembers() tuple and recurses by type between C++ values and nlohmann's
 * tree. WriteValue and ReadValue each choose one branch at compile time; for a record they go
 * through WriteMembers or ReadMembers, which call back into them for each member. A JsonPath chain
 * is handed down alongside, so a failure deep inside can name its place. Writing runs a record's
 * OnBeforeWrite ahead of its members, and reading runs OnAfterRead behind them. Reading fills its
 * target directly, so a throw can leave a record partly updated; Json::ReadInto works on a copy
 * for that reason.
 */
#pragma once

// The conversions behind Json: records and their members to and from nlohmann's tree.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonMember.h"
#include "engine/json/Utf8Validation.h"

namespace Engine {

// Keeps members in the order they were written, so output follows declaration order.
using JsonTree = nlohmann::ordered_json;

namespace Detail {

// Where in the text a value is, for error messages; built on the stack as the reader descends
// and turned into text only when something is wrong.
struct JsonPath {
    // Null for a value directly under the root. Links run from the innermost value outwards, and
    // each node lives in its caller's stack frame, so a path must not be kept after the call it
    // was passed to.
    const JsonPath* parent = nullptr;
    std::string_view member;
    // Meaningful only when isIndex is set; otherwise the step is `member`. The path
    // questions[2].step is three nodes: a member, index 2, a member.
    std::size_t index = 0;
    bool isIndex = false;

    std::string Text() const;
};

[[noreturn]] void ThrowWrongType(const JsonPath* path, std::string_view expected,
                                 const JsonTree& found);
[[noreturn]] void ThrowTooLarge(const JsonPath* path, std::string_view type);
[[noreturn]] void ThrowOutOfRange(const JsonPath* path, const JsonTree& found,
                                  std::string_view type);
[[noreturn]] void ThrowNotUtf8(const JsonPath* path);
JsonTree FloatTree(float value);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// signed char and unsigned char are left out, so std::int8_t and std::uint8_t count as integers
// and are written as numbers.
template <class T>
constexpr bool isCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

// Depends on T so that the static_assert using it fires only when a type reaches that branch; a
// plain false could reject the template itself.
template <class T>
constexpr bool unsupported = false;

template <class T>
std::string_view IntegerName() {
    if constexpr (std::is_signed_v<T>) {
        return sizeof(T) == 1   ? "an 8-bit integer"
               : sizeof(T) == 2 ? "a 16-bit integer"
               : sizeof(T) == 4 ? "a 32-bit integer"
                                : "a 64-bit integer";
    } else {
        return sizeof(T) == 1   ? "an unsigned 8-bit integer"
               : sizeof(T) == 2 ? "an unsigned 16-bit integer"
               : sizeof(T) == 4 ? "an unsigned 32-bit integer"
                                : "an unsigned 64-bit integer";
    }
}

// V is the member's type, const when the record is written from a const reference.
template <class V>
void WriteValue(JsonTree& out, V& value, const JsonPath* path);

template <class V>
void WriteMembers(JsonTree& out, V& record, const JsonPath* path) {
    // Set before any member is added, so a record with no members becomes {} and not null.
    out = JsonTree::object();
    // The fold over the comma operator runs left to right, and ordered_json appends new keys,
    // which together give declaration order.
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    const JsonPath at{path, member.name};
                    // The reference from out[...] is used up before the next member is inserted;
                    // ordered_json keeps its members in a vector, whose growth would invalidate
                    // it. A const record makes the member expression const too, so V stays const
                    // all the way down.
                    WriteValue(out[std::string(member.name)], record.*(member.field), &at);
                }(),
                ...);
        },
        std::remove_const_t<V>::JsonMembers());
}

template <class V>
void WriteValue(JsonTree& out, V& value, const JsonPath* path) {
    using T = std::remove_const_t<V>;
    static_assert(!isCharacter<T>, "characters have no JSON form here; use std::string or int");
    if constexpr (std::is_same_v<T, float>) {
        out = FloatTree(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(value)) {
            out = static_cast<double>(value);
        } else {
            // JSON has no infinity or NaN. Both become null, which ReadValue turns into NaN, so an
            // infinite double does not come back as infinity.
            out = nullptr;
        }
    } else if constexpr (std::is_integral_v<T>) {
        out = value;  // bool included: nlohmann keeps it a JSON boolean
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Checked here, where the path is still known; nlohmann would refuse the bytes only when
        // dumping, without naming the member.
        if (!IsValidUtf8(value)) {
            ThrowNotUtf8(path);
        }
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            // An optional adds no step to the path: its content is reported under the member's own
            // name.
            WriteValue(out, *value, path);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsVector<T>::value) {
        out = JsonTree::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            const JsonPath at{path, {}, i, true};
            JsonTree element;
            // std::vector<bool> yields a proxy or a plain value instead of a bool&, so the element
            // is copied into a real bool that WriteValue can bind to.
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                const bool flag = value[i];
                WriteValue(element, flag, &at);
            } else {
                WriteValue(element, value[i], &at);
            }
            out.push_back(std::move(element));
        }
    } else if constexpr (JsonRecord<T>) {
        if constexpr (HasBeforeWrite<T>) {
            if constexpr (std::is_const_v<V>) {
                // The hook prepares what is written; a const record is prepared in a copy.
                T prepared = value;
                // The copy is not const, so hooks of records nested in it run in place on the
                // copy, without further copies.
                prepared.OnBeforeWrite();
                WriteMembers(out, prepared, path);
            } else {
                // Changes the caller's own record, and runs before the members are visited so that
                // they are written as the hook left them.
                value.OnBeforeWrite();
                WriteMembers(out, value, path);
            }
        } else {
            WriteMembers(out, value, path);
        }
    } else {
        static_assert(unsupported<T>, "no JSON form for this type: give it JsonMembers()");
    }
}

template <class T>
void ReadValue(const JsonTree& in, T& value, const JsonPath* path);

template <class T>
void ReadMembers(const JsonTree& in, T& record, const JsonPath* path) {
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    const auto found = in.find(std::string(member.name));
                    // An absent member is skipped entirely: the field keeps its value, and a
                    // nested record's OnAfterRead is not run.
                    if (found != in.end()) {
                        const JsonPath at{path, member.name};
                        ReadValue(*found, record.*(member.field), &at);
                    }
                }(),
                ...);
        },
        T::JsonMembers());
}

template <class T, class Number>
T CheckedInteger(Number number, const JsonTree& in, const JsonPath* path) {
    // std::in_range compares the mathematical values, with no sign conversion: -1 is refused for
    // an unsigned T, and 300 for an 8-bit one, before the cast could wrap them.
    if (!std::in_range<T>(number)) {
        ThrowOutOfRange(path, in, IntegerName<T>());
    }
    return static_cast<T>(number);
}

template <class T>
void ReadValue(const JsonTree& in, T& value, const JsonPath* path) {
    static_assert(!isCharacter<T>, "characters have no JSON form here; use std::string or int");
    // Must come before the integral branch, since bool is an integral type too; here 1 is not
    // accepted for true.
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) {
            ThrowWrongType(path, "a boolean", in);
        }
        value = in.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (in.is_null()) {
            value = std::numeric_limits<T>::quiet_NaN();  // how a non-finite number is written
            return;
        }
        if (!in.is_number()) {
            ThrowWrongType(path, "a number", in);
        }
        const double number = in.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Tested before the cast, because converting a double beyond float's range is
            // undefined. 1e39 is refused, while 0.1 is merely rounded.
            if (std::fabs(number) > FLT_MAX) {
                ThrowOutOfRange(path, in, "a float");
            }
        }
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        if (in.is_number_float()) {
            // A whole number past 64 bits is read as a double: too large, not fractional.
            const double number = in.get<double>();
            // 18446744073709551616 (2^64) arrives as a whole double above 9.2e18 and is reported
            // as too large. 1.5 and 2.0 fail this test and fall through to the wrong-type error
            // below.
            if (std::isfinite(number) && number == std::floor(number) &&
                std::fabs(number) >= 9.2e18) {
                ThrowTooLarge(path, IntegerName<T>());
            }
        }
        if (!in.is_number_integer()) {
            ThrowWrongType(path, "an integer", in);
        }
        // The tree keeps unsigned and signed integers apart; fetching each in its own 64-bit type
        // preserves values above the signed maximum until CheckedInteger has seen them.
        value = in.is_number_unsigned() ? CheckedInteger<T>(in.get<std::uint64_t>(), in, path)
                                        : CheckedInteger<T>(in.get<std::int64_t>(), in, path);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        // The range check is that of the underlying type; whether an enumerator with that number
        // exists is not examined.
        ReadValue(in, number, path);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) {
            ThrowWrongType(path, "a string", in);
        }
        value = in.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            // Starts from a fresh element, so a record inside an optional does not keep old
            // fields, unlike a record held directly as a member.
            typename T::value_type element{};
            ReadValue(in, element, path);
            value = std::move(element);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) {
            ThrowWrongType(path, "an array", in);
        }
        // Filled aside and moved in at the end: the old contents are replaced, not merged, and
        // survive if an element throws. Reading [1,2] over {7,8,9} gives {1,2}.
        T elements;
        elements.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const JsonPath at{path, {}, i, true};
            typename T::value_type element{};
            ReadValue(in[i], element, &at);
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
    } else if constexpr (JsonRecord<T>) {
        if (!in.is_object()) {
            ThrowWrongType(path, "an object", in);
        }
        ReadMembers(in, value, path);
        if constexpr (HasAfterRead<T>) {
            // Nested records have already run their own hooks by now, so this one sees finished
            // members.
            value.OnAfterRead();
        }
    } else {
        static_assert(unsupported<T>, "no JSON form for this type: give it JsonMembers()");
    }
}

}  // namespace Detail
}  // namespace Engine
