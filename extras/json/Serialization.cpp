/*
 * Puts a fixed wrapper around JSON text or strips it by exact prefix comparison, without parsing,
 * so a space before the colon already counts as unwrapped.
 */
#include "extras/json/Serialization.h"

std::string Serialization<>::AddListStart(std::string_view json) {
    if (json.starts_with(listStart)) {
        return std::string(json);
    }
    std::string wrapped;
    wrapped.reserve(listStart.size() + json.size() + 1);
    wrapped += listStart;
    wrapped += json;
    wrapped += '}';
    return wrapped;
}

std::string Serialization<>::RemoveListStart(std::string_view json) {
    if (!json.starts_with(listStart)) {
        return std::string(json);
    }
    json.remove_prefix(listStart.size());
    // The last character as a whole, so that what is left stays valid UTF-8.
    std::size_t end = json.size();
    // Skips continuation bytes (10xxxxxx) back to the lead byte, which the substr drops too.
    while (end > 0 && (static_cast<unsigned char>(json[end - 1]) & 0xc0) == 0x80) {
        --end;
    }
    return std::string(json.substr(0, end > 0 ? end - 1 : 0));
}
