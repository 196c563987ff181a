#pragma once
// Implemented by components that take calls from animation clips: the animator of the same
// object calls every receiver on it when the playing clip passes an event's time.
#include "engine/anim/AnimationClip.h"

namespace tv {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace tv
