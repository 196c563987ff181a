/*
 * Spins a star and, when the player's car or character touches it, credits it once and removes it.
 * Collect writes both counts in one transaction, starts the sound and then destroys the star.
 */
#include "game/menu/StarCollect.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/menu/StarSystem.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

void StarCollect::Update() {
    transform()->Rotate({0, kTurnSpeed * tv::Time::deltaTime, 0}, tv::Space::World);
}

void StarCollect::OnTriggerEnter(tv::Collider& other) {
    const tv::GameObject* root = other.transform()->root()->gameObject();
    if (root->CompareTag("PlayerCar") || root->name == kCharacterName) Collect();
}

void StarCollect::Collect() {
    // The car may enter the trigger with more than one collider; the flag lets only the first
    // entry count.
    if (collected_) return;
    collected_ = true;
    const std::string key = ProfileKeys::HadStarCount(tv::Engine::Current()->activeScene()->name());
    {
        Profile::Transaction tx;
        // The map's count stops at kMapStarCap, but the total that sets the level grows with each
        // star.
        if (Profile::GetInt(key) < StarSystem::kMapStarCap) Profile::AddInt(key, 1);
        Profile::AddInt(ProfileKeys::TotalStarCount, 1);
    }
    if (collectSound) {
        // The sound outlives the star on an object of its own.
        tv::GameObject* sound = tv::GameObject::Create("StarSound");
        sound->transform()->SetPosition(transform()->position());
        sound->AddComponent<tv::AudioSource>()->PlayOneShot(collectSound);
        // The clip's length is the delay, so the object goes once the sound has played.
        tv::Destroy(sound, collectSound->length());
    }
    tv::Destroy(gameObject());
}

void StarCollect::VisitFields(tv::FieldVisitor& v) const { v.Field("collected", collected_); }
