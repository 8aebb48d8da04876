#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A key given twice in one JSON object. The parser would keep the last value and drop the first
// without a word (a whole list of equations, say), so every JSON file is read refusing it.
class RepeatedKey : public std::runtime_error {
public:
    explicit RepeatedKey(std::string name)
        : std::runtime_error("the key \"" + name + "\" appears twice in one object"),
          key(std::move(name)) {}
    const std::string& Key() const { return key; }

private:
    std::string key;
};

// Parses `text` into a tree of nlohmann's type `Tree`, as Tree::parse does, but throws
// RepeatedKey for a key given twice in one object.
template <class Tree>
Tree ParseRefusingRepeatedKeys(std::string_view text) {
    std::vector<std::set<std::string, std::less<>>> open;
    const typename Tree::parser_callback_t refuse = [&open](int, typename Tree::parse_event_t event,
                                                            Tree& parsed) {
        switch (event) {
            case Tree::parse_event_t::object_start:
                open.emplace_back();
                break;
            case Tree::parse_event_t::object_end:
                open.pop_back();
                break;
            case Tree::parse_event_t::key:
                if (!open.back().insert(parsed.template get<std::string>()).second) {
                    throw RepeatedKey(parsed.template get<std::string>());
                }
                break;
            default:
                break;
        }
        return true;
    };
    return Tree::parse(text, refuse);
}

}  // namespace Engine
