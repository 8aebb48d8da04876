#pragma once

// Quitting from outside the frame loop.
//  [x] SIGINT and SIGTERM left to the program rather than turned into a quit event by SDL.
//  [x] A quit request safe from any thread, seen as closing the window.

namespace Sdl {

// SDL turns SIGINT and SIGTERM into a quit event, which is only seen between frames; a program
// that takes the signals itself tells SDL to leave them alone, before SDL starts.
void LeaveStopSignalsToTheProgram();

// Asks the front end to quit, as closing the window does. Safe from any thread.
void RequestQuit();

}  // namespace Sdl
