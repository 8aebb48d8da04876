/*
 * Checks that stepping a scene which holds the MusicClock system advances the installed music
 * output, so a one-second track ends in the tenth frame of 0.1 s.
 */
#include "engine/audio/MusicClock.h"
#include "engine/runtime/CurrentServices.h"

#include <gtest/gtest.h>

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/core/Scene.h"

namespace {

TEST(MusicClock, HeadlessMusicEndsWhenTheFramesReachItsLength) {
    Engine::HeadlessMusicOutput output;
    Engine::CurrentServices services;
    services.Install<Engine::MusicOutput>(&output);
    {
        // The inner block destroys the scene before the services and the output it uses.
        Engine::Scene scene;
        scene.System<Engine::MusicClock>();
        output.Play(Engine::AudioClip{"music/a.ogg", 1.0f});
        for (int frame = 0; frame < 9; ++frame) {
            scene.Step(0.1f);
        }
        EXPECT_TRUE(output.IsPlaying());
        scene.Step(0.1f);
        EXPECT_FALSE(output.IsPlaying());
    }
}

}  // namespace
