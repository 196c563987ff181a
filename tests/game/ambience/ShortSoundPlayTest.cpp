/*
 * Checks that ShortSoundPlay starts its object's audio source on a direct call or on an animation
 * event named "Play", and does nothing without a source.
 */
#include "game/ambience/ShortSoundPlay.h"

#include "../GameTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace tv::test {
namespace {

class ShortSound : public GameTest {};

TEST_F(ShortSound, PlaysItsSourceFromTheStartOnACallOrAPlayEvent) {
    if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
    app_->engine().LoadSceneNow("Empty");
    GameObject* g = GameObject::Create("Click");
    auto* source = g->AddComponent<AudioSource>();
    // Otherwise the source could start by itself, and the checks on isPlaying would prove nothing.
    source->playOnAwake = false;
    source->SetClip(AudioClip::Create("Tick", 48000, 1, 48000));  // a second of silence
    auto* sound = g->AddComponent<ShortSoundPlay>();

    sound->OnAnimationEvent({0, "Other", 0});
    EXPECT_FALSE(source->isPlaying());
    sound->Play();
    EXPECT_TRUE(source->isPlaying());
    // Moved to the middle of the one-second clip, so that a restart can be told from playing on.
    source->SetTime(0.5f);
    sound->OnAnimationEvent({0, "Play", 0});
    EXPECT_LT(source->time(), 0.1f);                                       // started over
    GameObject::Create("Silent")->AddComponent<ShortSoundPlay>()->Play();  // no source: nothing
}

}  // namespace
}  // namespace tv::test
