#pragma once

#include "engine/resources/Fwd.h"

// Registers the row's building blocks for templates: "MatchCell" (matchTemplate),
// "ItemDrag", "MatchHitArea" (margin), "MatchHover" (scale), "BoardCues" (wrongFlash,
// rightGlow, row, sparks, sparkColor), "Draggable", "DropPreview" (outlineColor, takenColor,
// ringColor, ghostAlpha, lineWidth), "UIHoverActive" (active) and "RowLayout" (spacing, maxScale).
void RegisterCellComponents(Engine::ComponentRegistry& registry);
