#pragma once

#include <optional>
#include <string_view>

// The MIDI note number of a pitch name such as "C4" (60, middle C), "F#3", "Bb2" or "C-1";
// nothing when the text is not a pitch in 0..127.
std::optional<int> ParsePitch(std::string_view text);

// Equal-tempered frequency in Hz of a (possibly fractional) MIDI note number, A4 = 440 Hz.
double PitchFrequency(double midiNote);
