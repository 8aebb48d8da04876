#pragma once

#include "engine/resources/Fwd.h"

// Registers the game's component types for templates:
//   "AudioMgr"      "clips": music clips; "tracks": a track list asset
//                   ([{"file": "music/a.ogg", "seconds": 61.1}, ...]), appended to the clips;
//   "BackgroundView", "FirstRunView", "EndView": view settings only;
//   "HelpView"      "gameInfo": a data asset {"info": "..."}, "close": button, "info": label;
//   "GameOverView"  "replay": button, "panel": node, "animDelay": seconds (1.0);
//   "SuccessView"   "button": button.
void RegisterSmallViewComponents(Engine::ComponentRegistry& registry);
