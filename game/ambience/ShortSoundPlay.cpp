/*
 * Starts the object's audio source on a direct call or a matching animation event, and does
 * nothing without a source.
 */
#include "game/ambience/ShortSoundPlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void ShortSoundPlay::Play() {
    if (auto* source = GetComponent<tv::AudioSource>()) source->Play();
}

void ShortSoundPlay::OnAnimationEvent(const tv::AnimationEvent& event) {
    if (event.functionName == "Play") Play();
}
