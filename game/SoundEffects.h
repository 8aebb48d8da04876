#pragma once

#include <cstdint>
#include <string_view>

// The game's short sounds, one for each kind of moment.
enum class SoundEffect : std::uint8_t { PickUp, Land, Delete, Right, GameOver, Button };

// Plays the game's sound effects through the engine's effect output. They go with the music:
// heard while the music setting is on, silent while it is off, so one button (and one
// setting) serves both.
class SoundEffects {
public:
    SoundEffects() = delete;

    // The asset the effect plays: "sound/pickup.wav", ...
    static std::string_view ClipName(SoundEffect effect);
    // Plays the effect if the music setting is on (and the settings are loaded).
    static void Play(SoundEffect effect);
};
