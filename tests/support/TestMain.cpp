// Main of every test program: SDL's headless drivers, then GoogleTest. Setting them here rather
// than in ctest keeps a test program run by hand the same; a test about a real display or
// sound device chooses its own driver.
#include <gtest/gtest.h>

#include <cstdlib>

// LeakSanitizer reads this before main: the suppressions travel with the program, so a test
// program run by hand under a display without a session bus passes as it does in ctest.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "suppressions=" MATCHSTICKS_SOURCE_DIR
           "/tests/support/lsan-suppressions.txt:print_suppressions=0";
}

int main(int argc, char** argv) {
    // Whatever the caller's environment says: a test passes on any machine, with or without
    // a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nor does a display's desktop session reach the programs the tests start: under X, libdbus
    // would start a session bus for each and weigh on the memory the bad-input rows measure.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("MATCHSTICKS_SOURCE_DIR", MATCHSTICKS_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
