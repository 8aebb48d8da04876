#pragma once

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/json/JsonMember.h"

// A map that the engine's JSON writer can write: its pairs travel as two parallel lists,
// "keys" and "values". After reading, a key that comes twice takes its later value. Pairs are
// written in key order.
template <class TKey, class TValue>
class SerializedDictionary : public std::map<TKey, TValue> {
public:
    using std::map<TKey, TValue>::map;

    void OnBeforeWrite() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Pairs up the lists as far as the shorter one goes; the lists are kept as read.
    void OnAfterRead() {
        this->clear();
        const std::size_t count = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < count; ++i) {
            (*this)[keys[i]] = values[i];
        }
    }

    static constexpr auto JsonMembers() {
        return std::tuple{Engine::JsonMember{"keys", &SerializedDictionary::keys},
                          Engine::JsonMember{"values", &SerializedDictionary::values}};
    }

private:
    std::vector<TKey> keys;
    std::vector<TValue> values;
};
