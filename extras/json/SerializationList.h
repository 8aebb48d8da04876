#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/JsonMember.h"

template <class... Types>
class Serialization;

// A list as a record, so that the engine's JSON writer can write it: {"list":[...]}.
template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : list(std::move(list)) {}

    std::vector<T>& ToList() & { return list; }
    const std::vector<T>& ToList() const& { return list; }
    std::vector<T> ToList() && { return std::move(list); }

    static constexpr auto JsonMembers() {
        return std::tuple{Engine::JsonMember{"list", &Serialization::list}};
    }

private:
    std::vector<T> list;
};
