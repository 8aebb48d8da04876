#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

// What a track of an animation clip animates on its target node.
enum class AnimatedProperty : std::uint8_t {
    PositionX,  // anchored position
    PositionY,
    Scale,  // uniform local scale (x and y; z stays)
    ScaleX,
    ScaleY,
    RotationZ,  // degrees about z, local
    Opacity,    // the node's OpacityGroup
    Alpha,      // the alpha of the node's first Graphic
};

struct AnimationKey {
    float time = 0;
    float value = 0;
};

// One animated value over time, keys in ascending time, values linear between them.
struct AnimationTrack {
    std::string path;  // of the target below the animated node ("" is the node itself)
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<AnimationKey> keys;
    float Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    // The time of the last key of any track.
    float Length() const;
};

// Plays one clip on its node by game time (in the frame's update step). A clip that does not
// loop stops at its end, leaving the values of its last keys; `onFinished` then runs once.
class Animation : public Behaviour {
public:
    const AnimationClip& Clip() const { return clip; }
    void SetClip(AnimationClip value);
    bool PlayOnEnable() const { return playOnEnable; }
    void SetPlayOnEnable(bool value) { playOnEnable = value; }

    // From the start; applies the first frame at once.
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    float Time() const { return time; }

    std::function<void()> onFinished;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    AnimationClip clip;
    float time = 0;
    bool playing = false;
    bool playOnEnable = false;
};

}  // namespace Engine
