/*
 * Converts between the preference map and its JSON text. Parse yields either the complete map or a
 * PreferenceFileError, never a partial result.
 */
#include "engine/prefs/PreferenceFile.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonDepth.h"
#include "engine/log/Format.h"

namespace Engine {

PreferenceValues PreferenceFile::Parse(std::string_view text) {
    // Runs before the parser, so a text with a depth problem never becomes a tree.
    if (auto problem = JsonDepthProblem(text)) {
        throw PreferenceFileError(*problem);
    }
    nlohmann::json tree;
    try {
        tree = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw PreferenceFileError(Format("not JSON (at byte {0})", error.byte));
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double ("1e999") is not a syntax error to the parser.
        throw PreferenceFileError("not JSON (a number out of range)");
    }
    if (!tree.is_object()) {
        throw PreferenceFileError(Format("not a JSON object but {0}", tree.type_name()));
    }
    PreferenceValues values;
    for (auto& [key, value] : tree.items()) {
        if (!value.is_string()) {
            throw PreferenceFileError(
                Format("the value of \"{0}\" is {1}, not a string", key, value.type_name()));
        }
        // get_ref throws on another type, hence the string check above.
        values.emplace(key, value.get_ref<const std::string&>());
    }
    return values;
}

std::string PreferenceFile::Serialize(const PreferenceValues& values) {
    // Starting from an object makes an empty map "{}" instead of "null".
    nlohmann::json tree = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        tree[key] = value;
    }
    // dump throws on invalid UTF-8; PreferenceStore::Set checks its texts before they get here.
    return tree.dump() + "\n";
}

}  // namespace Engine
