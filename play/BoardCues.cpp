#include "play/BoardCues.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {

constexpr int kSparks = 24;

// Running tweens are killed first, so no older fade pulls at the alpha of a restarted flash. The
// rise takes 30% of the time and the fall 70%: 0.35 seconds split into 0.105 and 0.245.
void Flash(Engine::Image& image, float peak, float seconds) {
    Engine::Tweens::Kill(image);
    image.SetAlpha(0);
    image.GetNode().SetActive(true);
    Engine::Tweens::Sequence({Engine::Tweens::Fade(image, peak, seconds * 0.3f),
                              Engine::Tweens::Fade(image, 0, seconds * 0.7f)});
}

}  // namespace

void BoardCues::Wrong() {
    if (wrongFlash) {
        Flash(*wrongFlash, 1, kWrongSeconds);
    }
}

void BoardCues::Celebrate() {
    if (rightGlow) {
        Flash(*rightGlow, 1, kCelebrateSeconds);
    }
    // A hop cut short must not leave the row higher: the next hop would take that height
    // for the row's place and climb again from there.
    EndHop();
    if (row && !Engine::Tweens::IsTweening(*row)) {
        // A hop: the row jumps up a little and comes down again, while the frame glows.
        Engine::RectTransform& rect = row->Transform();
        const Engine::Vec3 rest = rect.LocalPosition();
        hopRest = rest;
        hop = Engine::Tweens::Sequence(
            {Engine::Tweens::MoveLocal(rect, rest + Engine::Vec3{0, 18, 0},
                                       kCelebrateSeconds * 0.2f)
                 .SetEase(Engine::Ease::OutQuad),
             Engine::Tweens::MoveLocal(rect, rest, kCelebrateSeconds * 0.3f)
                 .SetEase(Engine::Ease::InQuad)});
    }
    if (!sparks) {
        return;
    }
    const Engine::Vec2 size = sparks->Transform().Size();
    for (int i = 0; i < kSparks; ++i) {
        Engine::Node& spark = sparks->CreateChild("Spark" + std::to_string(i));
        Engine::RectTransform& rect = spark.Transform();
        // Spread evenly along the row, each rising at its own slant and pace.
        const float t = (static_cast<float>(i) + 0.5f) / kSparks;
        const float wobble = std::sin(static_cast<float>(i) * 2.39996f);
        const float x = (t - 0.5f) * size.x * 0.9f;
        const float y = wobble * size.y * 0.2f;
        rect.SetSizeDelta({30, 30});
        rect.SetLocalRotation(Engine::Quat::FromZ(45));
        rect.SetLocalPosition({x, y, 0});
        auto& image = spark.AddComponent<Engine::Image>();
        image.SetColor(sparkColor);
        image.SetRaycastTarget(false);
        const float seconds = kCelebrateSeconds * (0.8f + 0.2f * std::fabs(wobble));
        const Engine::Vec3 to{x + wobble * 60, y + size.y * 0.35f + 40 * std::fabs(wobble), 0};
        Engine::Tweens::MoveLocal(rect, to, seconds).SetEase(Engine::Ease::OutCubic);
        Engine::Tweens::Scale(rect, 0.6f, seconds);
        Engine::Tweens::Fade(image, 0, seconds)
            .OnComplete([ref = Engine::Ref<Engine::Node>(spark)] {
                if (Engine::Node* node = ref.Get()) {
                    node->Destroy();
                }
            });
    }
}

void BoardCues::EndHop() {
    if (!hopRest) {
        return;
    }
    // Killed here or by anyone who stopped the row's tweens: either way it may be in the air.
    if (!hop.IsComplete() && row) {
        hop.Kill();
        row->Transform().SetLocalPosition(*hopRest);
    }
    hop = {};
    hopRest.reset();
}

void BoardCues::Stop() {
    EndHop();
    for (Engine::Image* image : {wrongFlash, rightGlow}) {
        if (image) {
            Engine::Tweens::Kill(*image);
            image->GetNode().SetActive(false);
        }
    }
    if (sparks) {
        for (std::size_t i = sparks->ChildCount(); i-- > 0;) {
            sparks->Child(i).Destroy();
        }
    }
}
