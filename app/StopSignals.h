#pragma once

#include <functional>

// SIGINT and SIGTERM end the program within a second, whatever it is doing. The program is
// asked to stop as a closed window would ask it (it saves and quits after the frame it is in);
// one that is still busy half a second later, in a long first frame or load, is ended on the
// spot. The preference file is replaced atomically on every save, so that loses nothing saved.
class StopSignals {
public:
    StopSignals() = delete;

    // Call first in main, before any thread starts: the two signals are blocked in every thread
    // and taken by one of our own, which calls `askToStop` (from that thread).
    static void Install(std::function<void()> askToStop);

    // The signal that asked the program to stop, or 0.
    static int Received();

    // How long a program that was asked to stop has before it is ended.
    static constexpr int GraceMilliseconds = 600;
};
