#pragma once
// Keyframed local rotations and positions of bones, addressed by bone name, with events that
// call the figure's components at chosen times. Clips are built in code and shared.
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace tv {

// One call from a clip into a component on the animator's object: the operation's name and
// its integer argument (the meaning of the code belongs to the receiving component).
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    int intParameter = 0;
};

struct RotationKey {
    float time;
    Quaternion value;
};
struct PositionKey {
    float time;
    Vector3 value;
};

// The keys of one bone, sorted by time.
struct BoneCurve {
    std::string bone;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
    Quaternion SampleRotation(float t) const;
    Vector3 SamplePosition(float t) const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length;  // seconds; a clip of length 0 holds its first keys
    bool loop;

    // Keys may be added in any order; each bone's keys are kept sorted.
    AnimationClip& Rotate(const std::string& bone, float time, const Vector3& eulerDegrees);
    AnimationClip& Rotate(const std::string& bone, float time, const Quaternion& rotation);
    AnimationClip& Move(const std::string& bone, float time, const Vector3& localPosition);
    AnimationClip& AddEvent(float time, std::string functionName, int intParameter);

    const std::vector<BoneCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Clip time for `elapsed` seconds of play: wraps when looping, else held at the end.
    float ClipTime(double elapsed) const;

private:
    BoneCurve& Curve(const std::string& bone);
    std::vector<BoneCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace tv
