#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// The background tracks listed by music/tracks.json: a JSON array of {"file": asset path,
// "seconds": length}. Entries that are not of that form are one console warning each and
// left out; text that is not such an array is one warning and no tracks.
std::vector<Engine::AudioClip> ParseMusicTracks(std::string_view json);
