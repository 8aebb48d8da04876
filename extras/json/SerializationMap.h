#pragma once

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonMember.h"
#include "engine/log/Format.h"

template <class... Types>
class Serialization;

// A map as a record: the JSON holds two parallel lists, "keys" and "values", filled from the
// map before writing and turned back into the map after reading. A key that comes twice is an
// error (see SerializedDictionary for a map where the later one wins). Pairs are written in the
// map's order, which is key order.
template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> value) : target(std::move(value)) {}

    const std::map<TKey, TValue>& value() const { return target; }

    void OnBeforeWrite() {
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (const auto& [key, item] : target) {
            keys.push_back(key);
            values.push_back(item);
        }
    }

    // Pairs up the lists as far as the shorter one goes; the longer one's surplus is ignored.
    void OnAfterRead() {
        const std::size_t count = std::min(keys.size(), values.size());
        std::map<TKey, TValue> read;
        for (std::size_t i = 0; i < count; ++i) {
            if (!read.emplace(keys[i], values[i]).second) {
                throw Engine::JsonError(
                    Engine::Format("keys[{0}]: the key is already in the map", i));
            }
        }
        target = std::move(read);
    }

    static constexpr auto JsonMembers() {
        return std::tuple{Engine::JsonMember{"keys", &Serialization::keys},
                          Engine::JsonMember{"values", &Serialization::values}};
    }

private:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;
};
