#pragma once

#include "engine/resources/Fwd.h"

// Registers the play screen's types for templates, the cells' building blocks included:
//   "GameView"   "textAsset": the level list, "cells", "dragArea", "block": nodes, "matchCell":
//                the cell template, "deleteArea": a node, "message": a label for a level
//                list that cannot be played, "preview": a DropPreview, "deleteLight": a node
//                shown while a release would delete, "cues": the board's BoardCues,
//                "levelIndex", "equationIndex";
//   "TopView"    "level", "step", "intro": labels, "help", "replay", "audio": buttons;
//   "SelectView" "panel", "template", "matchTemplate", "candidateTemplate": nodes.
void RegisterPlayComponents(Engine::ComponentRegistry& registry);
