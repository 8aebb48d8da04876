#pragma once

#include <string>

#include "tools/synth/Renderer.h"

// The buffer as a 16-bit PCM stereo RIFF WAVE file (samples outside -1..1 are held at full scale).
std::string EncodeWav(const StereoBuffer& buffer);

// Writes EncodeWav(buffer) to path; throws std::runtime_error naming the path when it cannot.
void WriteWav(const StereoBuffer& buffer, const std::string& path);
