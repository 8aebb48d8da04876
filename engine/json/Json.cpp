/*
 * Turns text into a JSON tree and back, and words the errors met on the way. Parse checks the
 * nesting depth, then parses while refusing repeated keys; it and Dump translate the nlohmann
 * exceptions they catch into JsonError. The Throw functions report a bad value by its place, which
 * JsonPath rebuilds from a chain of parent links.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/json/JsonDepth.h"
#include "engine/json/RepeatedKeys.h"
#include "engine/log/Format.h"
#include "engine/log/NumberText.h"
#include "engine/log/Printable.h"

namespace Engine {

namespace Detail {

std::string JsonPath::Text() const {
    // The links run from the innermost value outwards, so they are collected first and then read
    // backwards. A member "levels", index 2 and member "name" give "levels[2].name".
    std::vector<const JsonPath*> chain;
    for (const JsonPath* at = this; at; at = at->parent) {
        chain.push_back(at);
    }
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->isIndex) {
            text += Format("[{0}]", (*it)->index);
        } else {
            // No dot at the start, so a path that begins with an index reads "[0].name".
            if (!text.empty()) {
                text += '.';
            }
            text += (*it)->member;
        }
    }
    return text;
}

namespace {

// A null path stands for the document as a whole.
std::string Where(const JsonPath* path) {
    return path ? path->Text() : "the JSON text";
}

std::string_view Kind(const JsonTree& value) {
    switch (value.type()) {
        case JsonTree::value_t::null:
            return "null";
        case JsonTree::value_t::object:
            return "an object";
        case JsonTree::value_t::array:
            return "an array";
        case JsonTree::value_t::string:
            return "a string";
        case JsonTree::value_t::boolean:
            return "a boolean";
        case JsonTree::value_t::number_float:
            return "a fractional number";
        // The parser keeps signed and unsigned integers apart; a reader of the message need not
        // know that.
        case JsonTree::value_t::number_integer:
        case JsonTree::value_t::number_unsigned:
            return "an integer";
        default:
            return "something else";
    }
}

}  // namespace

void ThrowWrongType(const JsonPath* path, std::string_view expected, const JsonTree& found) {
    throw JsonError(Format("{0}: expected {1}, found {2}", Where(path), expected, Kind(found)));
}

void ThrowOutOfRange(const JsonPath* path, const JsonTree& found, std::string_view type) {
    throw JsonError(Format("{0}: {1} does not fit in {2}", Where(path), found.dump(), type));
}

void ThrowTooLarge(const JsonPath* path, std::string_view type) {
    throw JsonError(Format("{0}: the number is too large for {1}", Where(path), type));
}

void ThrowNotUtf8(const JsonPath* path) {
    throw JsonError(Format("{0}: the text is not valid UTF-8", Where(path)));
}

JsonTree FloatTree(float value) {
    // JSON has no notation for infinity or NaN, so these become null.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // The shortest text that reads back as the same float ("0.1", not 0.10000000149011612).
    return JsonTree::parse(ShortestText(value));
}

}  // namespace Detail

JsonTree Json::Parse(std::string_view text) {
    // Comes before the parser, so that text nested too deeply never reaches it.
    if (auto problem = JsonDepthProblem(text)) {
        throw JsonError(*problem);
    }
    try {
        return ParseRefusingRepeatedKeys<JsonTree>(text);
    } catch (const RepeatedKey& repeated) {
        // The key comes from the input, so it goes through Printable before it enters the message.
        throw JsonError(Format("not JSON: the key \"{0}\" appears twice in one object",
                               Printable(repeated.Key())));
    } catch (const JsonTree::out_of_range&) {
        // A number too large for a double ("1e999") is not a syntax error to the parser.
        throw JsonError("not JSON: a number is out of range");
    } catch (const JsonTree::parse_error& error) {
        // nlohmann's message starts with its own tag, "[json.exception.parse_error.101] ".
        std::string_view message = error.what();
        // Cuts up to and including the first "] "; a message without it is kept whole. The view
        // points into the exception's own text, so it must be used inside this handler.
        if (const auto tag = message.find("] "); tag != std::string_view::npos) {
            message.remove_prefix(tag + 2);
        }
        throw JsonError(Format("not JSON: {0}", message));
    }
}

std::string Json::Dump(const JsonTree& tree) {
    try {
        // Without arguments, dump writes compact text on a single line. It throws when a string in
        // the tree is not valid UTF-8.
        return tree.dump();
    } catch (const JsonTree::exception& error) {
        // Only reachable with trees built by hand; records check their texts when written.
        throw JsonError(Format("cannot write JSON: {0}", error.what()));
    }
}

}  // namespace Engine
