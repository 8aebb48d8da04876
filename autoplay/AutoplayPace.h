#pragma once

// How fast the autoplay acts. Waits are game time, so a headless run steps through them as fast
// as frames can be run, and a windowed one at the speed a person watches.
struct AutoplayPace {
    // Before every press and click: time to see what is about to happen.
    float thinkSeconds = 0;
    // Frames of pointer movement between the press and the release of a drag.
    int dragFrames = 3;

    // Only the waits the game's own animations need.
    static constexpr AutoplayPace Fast() { return {0, 3}; }
    // Slow enough to follow each match from its place to where it lands.
    static constexpr AutoplayPace Watchable() { return {0.6f, 30}; }
};
