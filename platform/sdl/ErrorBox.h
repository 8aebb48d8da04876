#pragma once

// A fatal error in a message box.
//  [x] Shown only when there is a display (not with the dummy or offscreen drivers).

#include <string>

namespace Sdl {

// Shows a fatal error in a message box, for a player who started the game from a desktop menu
// and would otherwise see nothing happen. Only when there is a display to show it on: with no
// video driver, or SDL's dummy and offscreen ones, it shows nothing. Returns whether it showed
// the box (after the player closed it).
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace Sdl
