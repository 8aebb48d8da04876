#include "host/ScriptedRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

using Host::ScriptedRun;

// A back end that only writes down what the script asks of it.
class RecordingHost final : public Host::ScriptHost {
public:
    Engine::Scene& GetScene() override { return scene; }
    void Pointer(Host::PointerStep step, Engine::Vec2 at, bool touch) override {
        const char* names[] = {"down", "move", "up"};
        log.push_back(std::string(touch ? "finger " : "mouse ") + names[static_cast<int>(step)] +
                      " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }
    void Key(const std::string& name) override { log.push_back("key " + name); }
    void CaptureNextFrame() override { captureFrames.push_back(frame); }
    std::string SaveCapture(const std::string& name) override {
        log.push_back("save " + name);
        return saveError;
    }

    // Runs frames as a back end's loop does; the frames run.
    int Run(ScriptedRun& run, int limit = 1000) {
        while (frame < limit && run.BeforeFrame(*this)) {
            scene.Step(1.0f / 60);
            ++frame;
            run.AfterFrame(*this);
        }
        return frame;
    }

    Engine::Scene scene;
    std::vector<std::string> log;
    std::vector<int> captureFrames;  // frame counts when a picture was asked for
    std::string saveError;
    int frame = 0;
};

TEST(ScriptedRun, ScriptThenFramesThenAPictureOfTheLast) {
    RecordingHost host;
    ScriptedRun run(Host::InputScript::Parse("click 540,960\nkey H\nscreenshot a.png"), 3, true);
    const int frames = host.Run(run);
    EXPECT_EQ(run.GetState(), ScriptedRun::State::Done);
    EXPECT_FALSE(run.Failed());
    // The script's own picture, then the last frame's, three frames after the script.
    ASSERT_EQ(host.captureFrames.size(), 2u);
    EXPECT_EQ(host.captureFrames.back(), frames - 1);
    // The canvas's middle on the default 1080 x 1920 screen.
    EXPECT_EQ(host.log, (std::vector<std::string>{"mouse down 540,960", "mouse up 540,960", "key H",
                                                  "save a.png"}));
}

TEST(ScriptedRun, WithoutAFrameCountTheRunIsFreeOnceTheScriptIsOver) {
    RecordingHost host;
    ScriptedRun run(Host::InputScript::Parse("frames 4"), -1, false);
    EXPECT_EQ(host.Run(run), 5);  // four waited, and the one that found the script over
    EXPECT_EQ(run.GetState(), ScriptedRun::State::Free);
    EXPECT_TRUE(host.captureFrames.empty());

    RecordingHost bare;
    ScriptedRun frames(std::nullopt, 2, false);
    EXPECT_EQ(bare.Run(frames), 2);
    EXPECT_EQ(frames.GetState(), ScriptedRun::State::Done);
}

TEST(ScriptedRun, AFailureEndsTheRunAndIsPicturedWhenPicturesAreWanted) {
    for (const bool picture : {false, true}) {
        RecordingHost host;
        ScriptedRun run(Host::InputScript::Parse("wait 0.1\nexpect Nowhere\nframes 100"), 30,
                        picture);
        const int frames = host.Run(run);
        EXPECT_EQ(run.GetState(), ScriptedRun::State::Done);
        EXPECT_NE(run.Failure().find("script line 2: expected \"Nowhere\" to be shown"),
                  std::string::npos)
            << run.Failure();
        EXPECT_LT(frames, 20);
        EXPECT_EQ(host.captureFrames.size(), picture ? 1u : 0u);
    }
    // A picture the host cannot keep fails the script as well.
    RecordingHost host;
    host.saveError = "disk full";
    ScriptedRun run(Host::InputScript::Parse("screenshot a.png\nframes 100"), 1, false);
    host.Run(run);
    EXPECT_EQ(run.Failure(), "disk full");
}

}  // namespace
