// Reading arbitrary bytes as the music track list (music/tracks.json): never an exception, and
// every track kept has a safe asset path and a finite, positive length.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log/Console.h"
#include "engine/resources/FileSource.h"
#include "host/MusicTracks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Console::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Engine::AudioClip& track : ParseMusicTracks(text)) {
        if (!Engine::IsSafeAssetPath(track.name) || !std::isfinite(track.length) ||
            !(track.length > 0)) {
            std::abort();
        }
    }
    return 0;
}
