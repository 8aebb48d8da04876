#include "game/SoundEffects.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "engine/audio/HeadlessEffectOutput.h"
#include "game/SmallViews.h"
#include "support/GameFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSoundLevels = R"([
  {"step": 1, "title": "One", "equations": ["6+4=4", "8=9"]}
])";

// The game as a player hears it, through the engine's effect output (here the headless one,
// which keeps the names of what played).
class SoundEffectsTest : public GameTest::GameFixture {
protected:
    SoundEffectsTest() { previous = Engine::EffectOutput::SetCurrent(&heard); }
    ~SoundEffectsTest() override { Engine::EffectOutput::SetCurrent(previous); }
    void StartPlaying(bool sound) {
        Levels(kSoundLevels);
        NotFirstRun(sound);
        Start();
        Seconds(0.25f);
        heard.Clear();
    }
    Engine::HeadlessEffectOutput heard;
    Engine::EffectOutput* previous = nullptr;
};

TEST_F(SoundEffectsTest, PickUpLandRightButtonDeleteAndGameOverEachHaveTheirSound) {
    StartPlaying(true);
    Move(At(0, 7), At(0, 4));  // 6 -> 0: right
    EXPECT_THAT(heard.Played(),
                ElementsAre("sound/pickup.wav", "sound/land.wav", "sound/right.wav"));
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    heard.Clear();
    Click(Find<SuccessView>()->button);
    EXPECT_THAT(heard.Played(), ElementsAre("sound/button.wav"));
    Settle();

    heard.Clear();
    Move(At(0, 3), Centre(Play().deleteArea->GetNode()));  // 8 -> 9 with its top gone: wrong
    Seconds(0.3f);
    EXPECT_THAT(heard.Played(),
                ElementsAre("sound/pickup.wav", "sound/delete.wav", "sound/gameover.wav"));
}

TEST_F(SoundEffectsTest, SilentWhileTheSoundIsOffAndHeardAgainWhenItComesOn) {
    StartPlaying(false);
    Move(At(0, 7), At(0, 4));
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    Click(Find<SuccessView>()->button);
    Settle();
    EXPECT_THAT(heard.Played(), IsEmpty());

    Click(Top().audio);  // on: its own click is the first thing heard
    EXPECT_THAT(heard.Played(), ElementsAre("sound/button.wav"));
    heard.Clear();
    Click(Top().audio);  // off: silent at once
    EXPECT_THAT(heard.Played(), IsEmpty());
}

// The moments a phone marks with a buzz, each with its own pattern, and none while the sound
// is off: one switch for all the player hears or feels.
TEST_F(SoundEffectsTest, PickUpLandingWrongAndRightMovesBuzzUnderTheSoundSwitch) {
    using Pattern = std::vector<std::uint16_t>;
    const auto pattern = [](Haptic moment) {
        const auto span = SoundEffects::Pattern(moment);
        return Pattern(span.begin(), span.end());
    };
    StartPlaying(true);
    Move(At(0, 7), At(0, 4));  // 6 -> 0: right
    EXPECT_THAT(heard.Vibrated(), ElementsAre(pattern(Haptic::PickUp), pattern(Haptic::Land),
                                              pattern(Haptic::Right)));
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    Click(Find<SuccessView>()->button);
    Settle();
    heard.Clear();
    Move(At(0, 3), Centre(Play().deleteArea->GetNode()));  // wrong, and the last step
    Seconds(0.3f);
    EXPECT_THAT(heard.Vibrated(), ElementsAre(pattern(Haptic::PickUp), pattern(Haptic::Wrong)));
    EXPECT_NE(pattern(Haptic::Wrong), pattern(Haptic::Right));
}

TEST_F(SoundEffectsTest, NoBuzzWhileTheSoundIsOff) {
    StartPlaying(false);
    Move(At(0, 7), At(0, 4));
    ASSERT_TRUE(UntilOpen<SuccessView>());
    EXPECT_THAT(heard.Vibrated(), IsEmpty());
}

}  // namespace
