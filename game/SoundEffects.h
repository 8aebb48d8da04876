#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The game's short sounds, one for each kind of moment.
enum class SoundEffect : std::uint8_t { PickUp, Land, Delete, Right, GameOver, Button };
// The moments a phone marks with a short buzz as well.
enum class Haptic : std::uint8_t { PickUp, Land, Wrong, Right };

// Plays the game's sound effects through the engine's effect output. They go with the music:
// heard while the music setting is on, silent while it is off, so one button (and one
// setting) serves both. The buzzes follow the same setting: one switch for all that the game
// makes a player hear or feel.
class SoundEffects {
public:
    SoundEffects() = delete;

    // The asset the effect plays: "sound/pickup.wav", ...
    static std::string_view ClipName(SoundEffect effect);
    // Plays the effect if the music setting is on (and the settings are loaded).
    static void Play(SoundEffect effect);

    // Milliseconds on, off, on, ...: a tick for a pick-up, a tap for a landing, a double knock
    // for a wrong move, a rising triple for a right equation.
    static std::span<const std::uint16_t> Pattern(Haptic moment);
    // Buzzes the device (where it can) if the music setting is on.
    static void Pulse(Haptic moment);
};
