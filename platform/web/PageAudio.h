#pragma once

// The page's one Web Audio context, shared by the music and the effects
// (Module.matchsticksAudio in the page's script).
//  [x] Made once, suspended until the page's first press or key (as browsers require, and
//      also where a browser would let it start on its own: nothing is fetched or heard
//      before a player has touched the page).
//  [x] Without Web Audio, or with a context the browser refuses, the game plays on silently.

namespace Web {

// Makes the context if there is none yet; safe to call more than once.
void SetUpPageAudio();

}  // namespace Web
