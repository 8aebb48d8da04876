#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Score.h"

// The sound of one note of an instrument, mono, from its first sample until it has died away.
// It starts and ends in silence. gate is how long the key is held, in seconds; frequency is
// ignored by the drums; seed drives the noise of plucks and drums.
std::vector<float> RenderNote(const Instrument& instrument, double frequency, double velocity,
                              double gate, int rate, std::uint64_t seed);
