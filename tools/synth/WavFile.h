#pragma once

#include <string>

#include "engine/files/AtomicFile.h"
#include "tools/synth/Renderer.h"

// The buffer as a 16-bit PCM stereo RIFF WAVE file (samples outside -1..1 are held at full scale).
std::string EncodeWav(const StereoBuffer& buffer);

// Writes EncodeWav(buffer) into `file` a block at a time and commits it; throws
// Engine::FileNotWritten naming the file and the cause.
void WriteWav(const StereoBuffer& buffer, Engine::AtomicFile& file);
