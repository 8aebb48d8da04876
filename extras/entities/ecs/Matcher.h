#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "extras/entities/ecs/Entity.h"

namespace Ecs {

// Which entities a group holds: those with all of the all-of components, at least one of the
// any-of components (when there are any), and none of the none-of components. Matchers are
// values; two with the same indices are equal and share one group in a context.
template <class TEntity>
class Matcher {
public:
    static Matcher AllOf(std::span<const int> indices) { return Matcher(Sorted(indices), {}, {}); }
    static Matcher AllOf(std::initializer_list<int> indices) { return AllOf(std::span(indices)); }
    // All of the indices of every given matcher.
    static Matcher AllOf(std::span<const Matcher> matchers) {
        return AllOf(std::span<const int>(Merged(matchers))).WithNamesOf(matchers);
    }
    static Matcher AllOf(std::initializer_list<Matcher> matchers) {
        return AllOf(std::span(matchers));
    }

    static Matcher AnyOf(std::span<const int> indices) { return Matcher({}, Sorted(indices), {}); }
    static Matcher AnyOf(std::initializer_list<int> indices) { return AnyOf(std::span(indices)); }
    static Matcher AnyOf(std::span<const Matcher> matchers) {
        return AnyOf(std::span<const int>(Merged(matchers))).WithNamesOf(matchers);
    }
    static Matcher AnyOf(std::initializer_list<Matcher> matchers) {
        return AnyOf(std::span(matchers));
    }

    // This matcher, also asking for any of / none of the indices.
    Matcher AndAnyOf(std::initializer_list<int> indices) const {
        Matcher matcher = *this;
        matcher.anyOf = Sorted(indices);
        return matcher;
    }
    Matcher NoneOf(std::initializer_list<int> indices) const {
        Matcher matcher = *this;
        matcher.noneOf = Sorted(indices);
        return matcher;
    }

    const std::vector<int>& allOfIndices() const { return allOf; }
    const std::vector<int>& anyOfIndices() const { return anyOf; }
    const std::vector<int>& noneOfIndices() const { return noneOf; }

    // Every index the matcher looks at: a change there may move an entity in or out.
    std::vector<int> indices() const {
        std::vector<int> all = allOf;
        all.insert(all.end(), anyOf.begin(), anyOf.end());
        all.insert(all.end(), noneOf.begin(), noneOf.end());
        return Sorted(all);
    }

    bool Matches(const Entity& entity) const {
        return entity.HasComponents(allOf) && (anyOf.empty() || entity.HasAnyComponent(anyOf)) &&
               !entity.HasAnyComponent(noneOf);
    }

    // Names of the components by index, for ToString; set by whoever builds the matcher.
    std::vector<std::string> componentNames;

    // "AllOf(Destroyed)", "AllOf(0, 2).AnyOf(1)".
    std::string ToString() const {
        std::string text;
        Describe(text, "AllOf", allOf);
        Describe(text, "AnyOf", anyOf);
        Describe(text, "NoneOf", noneOf);
        return text;
    }

    bool operator==(const Matcher& other) const {
        return std::tie(allOf, anyOf, noneOf) == std::tie(other.allOf, other.anyOf, other.noneOf);
    }
    bool operator<(const Matcher& other) const {
        return std::tie(allOf, anyOf, noneOf) < std::tie(other.allOf, other.anyOf, other.noneOf);
    }

private:
    Matcher(std::vector<int> allOf, std::vector<int> anyOf, std::vector<int> noneOf)
        : allOf(std::move(allOf)), anyOf(std::move(anyOf)), noneOf(std::move(noneOf)) {}

    static std::vector<int> Sorted(std::span<const int> indices) {
        std::vector<int> sorted(indices.begin(), indices.end());
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        return sorted;
    }

    static std::vector<int> Merged(std::span<const Matcher> matchers) {
        std::vector<int> all;
        for (const Matcher& matcher : matchers) {
            const auto more = matcher.indices();
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }

    Matcher WithNamesOf(std::span<const Matcher> matchers) && {
        for (const Matcher& matcher : matchers) {
            if (!matcher.componentNames.empty()) {
                componentNames = matcher.componentNames;
                break;
            }
        }
        return std::move(*this);
    }

    void Describe(std::string& text, const char* kind, const std::vector<int>& indices) const {
        if (indices.empty()) {
            return;
        }
        if (!text.empty()) {
            text += '.';
        }
        text += kind;
        text += '(';
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i > 0) {
                text += ", ";
            }
            const auto index = static_cast<std::size_t>(indices[i]);
            text +=
                index < componentNames.size() ? componentNames[index] : std::to_string(indices[i]);
        }
        text += ')';
    }

    std::vector<int> allOf;
    std::vector<int> anyOf;
    std::vector<int> noneOf;
};

}  // namespace Ecs
