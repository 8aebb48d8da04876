#pragma once

// The program's entry point where SDL provides one.
//  [x] main() renamed to SDL_main() on Windows, iOS and Android; nothing elsewhere.

// Include in the one file that defines main(), and nowhere else. Where SDL starts the program
// through an entry point of its own (Windows, iOS, Android), this renames main() to SDL_main()
// for it; elsewhere it changes nothing.
#include <SDL_main.h>
