/*
 * Plays keyframed clips by writing sampled values straight into nodes. SetClip sorts the keys,
 * which Sample and Length depend on. Update advances the clock and wraps or clamps it against
 * Length, then Apply samples each track at that time and writes the result to the node found by
 * the track's path.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ErrorReport.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"

namespace Engine {

// An empty track gives 0, and times outside the keys hold the nearest end value. With keys (1, 10)
// and (3, 20), t = 1.5 gives 10 + 10 * 0.25 = 12.5.
float AnimationTrack::Sample(float t) const {
    if (keys.empty()) {
        return 0;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

float AnimationClip::Length() const {
    float length = 0;
    for (const AnimationTrack& track : tracks) {
        if (!track.keys.empty()) {
            length = std::max(length, track.keys.back().time);
        }
    }
    return length;
}

void Animation::SetClip(AnimationClip value) {
    for (AnimationTrack& track : value.tracks) {
        // Stable, because keys at the same time form a jump in the order given: with (1, 0) then
        // (1, 5), t = 1 still gives 0 and later times start from 5.
        std::stable_sort(
            track.keys.begin(), track.keys.end(),
            [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    }
    clip = std::move(value);
    // playing is left as it is, so a running animation goes on with the new clip from 0.
    time = 0;
}

void Animation::Play() {
    time = 0;
    playing = true;
    Apply();
}

void Animation::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void Animation::Update() {
    if (!playing) {
        return;
    }
    time += GetScene().DeltaTime();
    const float length = clip.Length();
    bool finished = false;
    if (time >= length) {
        // A length of 0 is kept from fmod, which would give NaN. With length 2, a time of 2.5
        // wraps to 0.5.
        if (clip.loop && length > 0) {
            time = std::fmod(time, length);
        } else {
            time = length;
            finished = true;
        }
    }
    Apply();
    if (finished) {
        // Cleared before the callback, so that a Play called from it is not undone.
        playing = false;
        if (onFinished) {
            RunGuarded("animation finished", &GetNode(), onFinished);
        }
    }
}

void Animation::Apply() {
    for (const AnimationTrack& track : clip.tracks) {
        Node* target = GetNode().Find(track.path);
        if (!target) {
            continue;  // a clip may outlive a layout change; missing parts are left alone
        }
        const float v = track.Sample(time);
        RectTransform& rt = target->Transform();
        // Setting one axis reads the others back first, so separate X and Y tracks can share a
        // node.
        switch (track.property) {
            case AnimatedProperty::PositionX:
                rt.SetAnchoredPosition({v, rt.AnchoredPosition().y});
                break;
            case AnimatedProperty::PositionY:
                rt.SetAnchoredPosition({rt.AnchoredPosition().x, v});
                break;
            case AnimatedProperty::Scale:
                rt.SetLocalScale({v, v, rt.LocalScale().z});
                break;
            case AnimatedProperty::ScaleX:
                rt.SetLocalScale({v, rt.LocalScale().y, rt.LocalScale().z});
                break;
            case AnimatedProperty::ScaleY:
                rt.SetLocalScale({rt.LocalScale().x, v, rt.LocalScale().z});
                break;
            case AnimatedProperty::RotationZ:
                rt.SetLocalRotation(Quat::FromZ(v));
                break;
            case AnimatedProperty::Opacity:
                if (auto* group = target->GetComponent<OpacityGroup>()) {
                    group->SetOpacity(v);
                }
                break;
            case AnimatedProperty::Alpha:
                if (auto* graphic = target->GetComponent<Graphic>()) {
                    graphic->SetAlpha(v);
                }
                break;
        }
    }
}

}  // namespace Engine
