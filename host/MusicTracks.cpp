/*
 * Reads a JSON list of tracks and keeps the usable entries in their order. Trouble with the text
 * as a whole ends the call with an empty list, while trouble with one entry costs only that entry.
 * The checks on an entry run from its shape to its values, and the first that fails gives the one
 * warning.
 */
#include "host/MusicTracks.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/json/JsonDepth.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "engine/resources/FileSource.h"

std::vector<Engine::AudioClip> ParseMusicTracks(std::string_view json) {
    std::vector<Engine::AudioClip> tracks;
    // Comes before parsing, so text refused for its nesting is never built into a tree.
    if (auto problem = Engine::JsonDepthProblem(json)) {
        Engine::Console::Warning("music/tracks.json {0}", *problem);
        return tracks;
    }
    // With `false`, malformed text gives a discarded value instead of an exception. That value is
    // not an array, so the next test catches both bad JSON and JSON of another kind.
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) {
        Engine::Console::Warning("music/tracks.json is not a list of tracks");
        return tracks;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const auto skip = [i](std::string_view what) {
            // Warnings count entries from 1.
            Engine::Console::Warning("music/tracks.json: entry {0}: {1}; the track is left out",
                                     i + 1, what);
        };
        if (!entry.is_object()) {
            skip("not an object {\"file\", \"seconds\"}");
            continue;
        }
        const auto file = entry.find("file");
        if (file == entry.end()) {
            skip("\"file\" is missing");
            continue;
        }
        // The type test must come first, because get_ref throws on a value that is not a string.
        if (!file->is_string() || !Engine::IsSafeAssetPath(file->get_ref<const std::string&>())) {
            skip("\"file\" must be the asset path of a sound file");
            continue;
        }
        const auto seconds = entry.find("seconds");
        if (seconds == entry.end()) {
            skip("\"seconds\" is missing");
            continue;
        }
        // Kept as a float: a length beyond its range would be an endless track, one below it
        // none at all.
        const double value = seconds->is_number() ? seconds->get<double>() : 0.0;
        // The range is tested before the cast, since converting a double that a float cannot hold
        // is undefined.
        const float length = value > 0 && value <= std::numeric_limits<float>::max()
                                 ? static_cast<float>(value)
                                 : 0.0f;
        // A non-number and a length that is too long both leave `length` at 0 as well, so they are
        // tested before the last check, which would give them the wrong message.
        if (!seconds->is_number()) {
            skip("\"seconds\" must be a number");
            continue;
        }
        if (value > std::numeric_limits<float>::max()) {
            skip(Engine::Format("\"seconds\" is {0}, too long to play", seconds->dump()));
            continue;
        }
        // Tests the float, not the double: 1e-60 is above 0 as a double but becomes 0 as a float.
        if (!(length > 0)) {
            skip(Engine::Format("\"seconds\" must be above 0, not {0}", seconds->dump()));
            continue;
        }
        tracks.push_back({file->get<std::string>(), length});
    }
    return tracks;
}
