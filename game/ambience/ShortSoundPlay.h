#pragma once
// Plays its object's audio source from the start: bound to buttons, and called by animation
// clips through an event named "Play".
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

class ShortSoundPlay : public tv::Component, public tv::AnimationEventReceiver {
public:
    void Play();
    void OnAnimationEvent(const tv::AnimationEvent& event) override;
};
