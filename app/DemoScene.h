#pragma once

#include "app/StartupContext.h"
#include "engine/math/Color.h"

// A scene of the front end's own (matchsticks --demo), independent of the game: it uses
// everything the renderer and the input path offer (plain and textured quads at several
// rotations, labels with size tags, a faded group, a draggable piece, a button, the keys and
// the music), and the app's screenshot tests check its pixels.
//
// Its layout, in canvas units from the top-left corner of the 1080 x 1920 canvas:
namespace Demo {
inline constexpr float DraggableX = 540;
inline constexpr float DraggableY = 1500;
inline constexpr float DraggableSize = 160;
inline constexpr float FadedX = 270;  // the faded checker picture (opacity 0.5)
inline constexpr float FadedY = 1150;
inline constexpr float FadedSize = 240;
inline constexpr float FadedOpacity = 0.5f;
inline constexpr float MusicX = 810;  // the music button
inline constexpr float MusicY = 1150;
inline constexpr Engine::Color Background{0.12f, 0.19f, 0.24f, 1};
inline constexpr Engine::Color DraggableColor{0.95f, 0.55f, 0.15f, 1};
inline constexpr Engine::Color HelpPanelColor{0.08f, 0.08f, 0.10f, 0.92f};
}  // namespace Demo

void BuildDemoScene(StartupContext& context);
