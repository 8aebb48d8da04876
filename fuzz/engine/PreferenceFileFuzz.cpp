// Reading arbitrary bytes as a preference file: values or a PreferenceFileError, nothing else;
// and whatever was read is written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::PreferenceValues values;
    try {
        values = Engine::PreferenceFile::Parse(text);
    } catch (const Engine::PreferenceFileError&) {
        return 0;
    }
    if (Engine::PreferenceFile::Parse(Engine::PreferenceFile::Serialize(values)) != values) {
        std::abort();
    }
    return 0;
}
