#pragma once

// The page's one Web Audio context, shared by the music and the effects
// (Module.matchsticksAudio in the page's script).
//  [x] Made once, at the page's first press or key (as browsers require, and also where a
//      browser would let it start sooner: nothing is fetched, decoded or heard before a player
//      has touched the page, and the first frame does not wait for the sound to start).
//  [x] Without Web Audio, or with a context the browser refuses, the game plays on silently.

namespace Web {

// Readies the page to make the context at its first touch; safe to call more than once.
void SetUpPageAudio();

}  // namespace Web
