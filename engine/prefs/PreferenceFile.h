#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

using PreferenceValues = std::map<std::string, std::string, std::less<>>;

// A preference file that cannot be used; the message says why.
class PreferenceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The preference file's format: one JSON object whose members are the keys, in byte order,
// each holding its value as a JSON string, written compactly and ended by a newline:
//
//     {"SettingConfig":"{\"openMusic\":true,\"isFirstRun\":false}"}
//
// Keys and values are UTF-8 text. Anything else (not JSON, not an object, a value that is not
// a string) makes the whole file unusable.
class PreferenceFile {
public:
    static PreferenceValues Parse(std::string_view text);
    static std::string Serialize(const PreferenceValues& values);
};

}  // namespace Engine
