#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

// Serialization names three things, told apart by their type arguments:
//   Serialization<T>               a list wrapper (SerializationList.h),
//   Serialization<TKey, TValue>    a map wrapper (SerializationMap.h),
//   Serialization<>                the functions below.
// The engine's JSON writer takes records, not bare lists; wrapping a list as {"list":[...]}
// and taking the wrapper off again gives bare JSON arrays.
template <class... Types>
class Serialization;

#include "extras/json/SerializationList.h"
#include "extras/json/SerializationMap.h"

template <>
class Serialization<> {
public:
    // The eight characters a written list wrapper starts with.
    static constexpr std::string_view listStart = "{\"list\":";

    // Wraps a bare JSON array as a list wrapper's text; text already wrapped is returned as it is.
    static std::string AddListStart(std::string_view json);

    // Takes the wrapper off: without the marker and the last character (the wrapper's closing
    // brace, whatever it is). Text without the marker is returned as it is.
    static std::string RemoveListStart(std::string_view json);

    // The engine's JSON text of a record; of a list wrapper with removeListStart, the bare array.
    template <class Record>
    static std::string ToJson(Record&& o, bool removeListStart = false) {
        std::string json = Engine::Json::Write(std::forward<Record>(o));
        return removeListStart ? RemoveListStart(json) : json;
    }

    // Reads a record; with formatList, from a bare array wrapped as a list wrapper first.
    template <class T>
    static T FromJson(std::string_view json, bool formatList = false) {
        return formatList ? Engine::Json::Read<T>(AddListStart(json)) : Engine::Json::Read<T>(json);
    }

    // The elements of a bare (or already wrapped) JSON array.
    template <class T>
    static std::vector<T> FromJsonList(std::string_view json) {
        return FromJson<Serialization<T>>(json, true).ToList();
    }
};
