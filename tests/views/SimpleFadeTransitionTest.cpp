/*
 * Steps SimpleFadeTransition through simulated time and reads the opacity it sets, then checks
 * that Empty4Raycast takes presses without being drawn. A fade test calls Animate and then
 * advances the scene with Seconds or Frames, which is when the opacity moves and the callback
 * runs. With the default fade of 0.25 s and frames of 10 ms, a full fade takes 25 frames, and the
 * expected values follow from that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/resources/TemplateError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "views/Empty4Raycast.h"
#include "views/ViewSceneFixture.h"

namespace {

using namespace ViewTesting;
using Toolkit::UI::SimpleFadeTransition;

class SimpleFadeTransitionTest : public ViewSceneFixture {
protected:
    SimpleFadeTransition& MakeFade() {
        return scene.CreateNode("faded").AddComponent<SimpleFadeTransition>();
    }
    // Dereferences the group, so the tests call it after Animate; a bare node has no group before
    // then.
    static float Opacity(const SimpleFadeTransition& fade) { return fade.CanvasGroup()->Opacity(); }
    // The callback keeps a reference, so the counter must still exist whenever a later frame may
    // finish the fade.
    std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }
};

TEST_F(SimpleFadeTransitionTest, TheFirstOpenFadesInLinearlyFromNothing) {
    SimpleFadeTransition& fade = MakeFade();
    int finished = 0;
    fade.Animate(true, Count(finished));
    EXPECT_EQ(Opacity(fade), 0.0f);
    EXPECT_EQ(finished, 0);  // never from inside Animate
    // 0.1 of 0.25 seconds gives 0.4. The next step reaches 24 of 25 frames, 0.96, and one more
    // frame completes the fade.
    Seconds(0.1f);
    EXPECT_NEAR(Opacity(fade), 0.4f, 1e-4f);
    Seconds(0.14f);
    EXPECT_NEAR(Opacity(fade), 0.96f, 1e-4f);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(Opacity(fade), 1.0f);
    EXPECT_EQ(finished, 1);
    // A finished fade must not report again in later frames.
    Seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SimpleFadeTransitionTest, AReplacedFadeStartsWhereTheOldOneWasAndNeverCompletesIt) {
    SimpleFadeTransition& fade = MakeFade();
    int opened = 0;
    int closed = 0;
    fade.Animate(true, Count(opened));
    Seconds(0.125f);  // 13 frames of 10 ms
    const float reached = Opacity(fade);
    EXPECT_NEAR(reached, 0.52f, 1e-4f);
    // The close starts from 0.52 and still takes the full 0.25 s. After 24 frames 1/25 of the way
    // is left, so the opacity is 0.52 * 0.04, about 0.02.
    fade.Animate(false, Count(closed));
    Seconds(0.24f);
    EXPECT_GT(Opacity(fade), 0.0f);
    EXPECT_NEAR(Opacity(fade), reached * 0.04f, 1e-4f);
    Frames(1);
    EXPECT_EQ(Opacity(fade), 0.0f);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);

    // And back up from the middle of a close: only the open completes.
    fade.Animate(false, Count(closed));
    // This close is cut short before its callback is due, so closed keeps the 1 from the earlier
    // close.
    Seconds(0.1f);
    fade.Animate(true, Count(opened));
    Seconds(0.25f);
    EXPECT_EQ(Opacity(fade), 1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(SimpleFadeTransitionTest, NothingCompletesOnceTheObjectIsDestroyed) {
    SimpleFadeTransition& fade = MakeFade();
    int finished = 0;
    fade.Animate(true, Count(finished));
    Seconds(0.1f);
    fade.GetNode().Destroy();
    // Far longer than the 0.15 s the fade had left, so a surviving callback would have run by now.
    Seconds(1);
    EXPECT_EQ(finished, 0);
}

TEST_F(SimpleFadeTransitionTest, UsesTheGroupItsObjectHasOrAddsOne) {
    Engine::Node& node = scene.CreateNode("grouped");
    auto& group = node.AddComponent<Engine::OpacityGroup>();
    auto& fade = node.AddComponent<SimpleFadeTransition>();
    fade.Animate(true, nullptr);  // an empty callback is fine
    // Compared by address: the transition must drive the group already there, not add a second
    // one.
    EXPECT_EQ(fade.CanvasGroup(), &group);
    EXPECT_EQ(group.Opacity(), 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(group.Opacity(), 1.0f);

    SimpleFadeTransition& bare = MakeFade();
    // The group is added by the first Animate, not when the component is created.
    EXPECT_EQ(bare.GetComponent<Engine::OpacityGroup>(), nullptr);
    bare.Animate(false, nullptr);
    EXPECT_NE(bare.GetComponent<Engine::OpacityGroup>(), nullptr);
}

TEST_F(SimpleFadeTransitionTest, TheDurationIsATemplateSetting) {
    // Templates are added by bare name and instantiated by a path that starts with UI/.
    Add("Slow", R"({"components": [{"type": "SimpleFadeTransition", "fadeDuration": 1.5}]})");
    Add("Backwards", R"({"components": [{"type": "SimpleFadeTransition", "fadeDuration": -1}]})");
    auto* slow = resources->Instantiate("UI/Slow", scene)->GetComponent<SimpleFadeTransition>();
    EXPECT_EQ(slow->FadeDuration(), 1.5f);
    EXPECT_EQ(MakeFade().FadeDuration(), 0.25f);
    // A negative duration is refused when the template is instantiated; adding it raised nothing.
    EXPECT_THROW(resources->Instantiate("UI/Backwards", scene), Engine::TemplateError);
}

// A button under a full-screen Empty4Raycast with a strong colour.
class Empty4RaycastTest : public ViewSceneFixture {
protected:
    Empty4RaycastTest() {
        Engine::Node& back = scene.CreateNode("back");
        back.Transform().Stretch();
        back.AddComponent<Engine::Image>();
        button = &back.AddComponent<Engine::Button>();
        button->AddClickAction([this] { ++clicks; });
        // Created after the button's node and stretched like it, so it lies in front and covers
        // the same area.
        cover = &scene.CreateNode("cover");
        cover->Transform().Stretch();
        cover->AddComponent<Toolkit::UI::Empty4Raycast>().SetColor(Engine::Color{1, 0, 0, 1});
    }
    void Click() {
        auto& events = Engine::EventSystem::Of(scene);
        events.MouseDown({540, 960});
        events.MouseUp({540, 960});
        Frames(1);
    }
    Engine::Button* button = nullptr;
    Engine::Node* cover = nullptr;
    int clicks = 0;
};

TEST_F(Empty4RaycastTest, DrawsNothingAndStopsPressesToWhatIsBehind) {
    Frames(1);
    // An active cover in opaque red that drew anything would make this two.
    EXPECT_EQ(Engine::Canvas::Of(scene).GetDrawList().Items().size(), 1u);  // the button's image
    Click();
    EXPECT_EQ(clicks, 0);
    // The same click now arrives, which proves that the cover had stopped the first one.
    cover->SetActive(false);
    Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
