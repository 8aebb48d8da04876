#include "host/MusicTracks.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/log/Console.h"
#include "engine/resources/FileSource.h"

std::vector<Engine::AudioClip> ParseMusicTracks(std::string_view json) {
    std::vector<Engine::AudioClip> tracks;
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) {
        Engine::Console::Warning("music/tracks.json is not a list of tracks");
        return tracks;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const bool usable = entry.is_object() && entry.contains("file") &&
                            entry["file"].is_string() && entry.contains("seconds") &&
                            entry["seconds"].is_number();
        const std::string file = usable ? entry["file"].get<std::string>() : std::string();
        const double seconds = usable ? entry["seconds"].get<double>() : 0.0;
        // Kept as a float: a length beyond its range would be an endless track, one below it
        // none at all.
        const float length = seconds > 0 && seconds <= std::numeric_limits<float>::max()
                                 ? static_cast<float>(seconds)
                                 : 0.0f;
        if (!usable || !Engine::IsSafeAssetPath(file) || !(length > 0)) {
            Engine::Console::Warning(
                "music/tracks.json: entry {0} is not {{\"file\", \"seconds\"}}", i + 1);
            continue;
        }
        tracks.push_back({file, length});
    }
    return tracks;
}
