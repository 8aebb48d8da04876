// Main of every test program: headless SDL drivers unless the caller chose others, then
// GoogleTest. Setting them here rather than in ctest keeps a test program run by hand the same.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MATCHSTICKS_SOURCE_DIR", MATCHSTICKS_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
