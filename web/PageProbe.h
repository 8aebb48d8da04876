#pragma once

// What the page's tests and benchmarks read of the running game, through
// window.matchsticksProbe:
//  [x] node(PATH): a node found as input scripts find it (host::ScriptPlayer::FindNode), with
//      whether it is shown and its rectangle in the canvas's CSS pixels, or null.
//  [x] state(): game time, frames run and drawn, the music setting and whether music plays.
//  [x] text(PATH): the text of the first label at or below a node, or null.
//  [x] loupe(): the loupe over a finger: shown, its rectangle, the point it magnifies about
//      and where in it the held match's ghost shows (CSS pixels), or null.
// Reading changes nothing in the game.

namespace Web {
class FrontEnd;
}

// Installs window.matchsticksProbe for the page's lifetime.
void InstallPageProbe(Web::FrontEnd& frontEnd);
