#pragma once

#include <cstdint>

#include "engine/ui/DrawList.h"

namespace Host {

// A fingerprint of everything a draw list shows (geometry, colours, pictures, texts and
// their layout). Equal lists hash equal; the front end draws a frame only when it differs
// from the last one drawn, and sleeps while it stays the same.
std::uint64_t HashDrawList(const Engine::DrawList& list);

}  // namespace Host
