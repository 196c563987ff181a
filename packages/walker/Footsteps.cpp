/*
 * Accumulates strides from the character's horizontal speed and plays one clip each time a stride
 * completes. Update gets the speed from WalkingSpeed, turns it into steps a second with Cadence,
 * and lets GroundUnder choose the clip. Start has to run first, because Update does nothing until
 * the audio source exists.
 */
#include "packages/walker/Footsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/walker/ThirdPersonCharacter.h"

#include <algorithm>

namespace tv {

float Footsteps::Cadence(float speed) { return std::clamp(1.4f + 0.35f * speed, 1.4f, 3.2f); }

void Footsteps::Start() {
    body_ = GetComponent<Rigidbody>();
    character_ = GetComponent<ThirdPersonCharacter>();
    mover_ = GetComponent<CharacterMover>();
    source_ = GameObject::Create("Footsteps", transform())->AddComponent<AudioSource>();
    source_->playOnAwake = false;
    source_->spatialBlend = 1;
    source_->minDistance = 1.5f;
    source_->maxDistance = 40;
}

Surface Footsteps::GroundUnder() const {
    const Vector3 feet = transform()->position();
    // The ray starts 0.3 m above the feet and ends 0.5 m below them, so the character's own
    // colliders can be hit and are passed over.
    for (const RaycastHit& hit : Physics::RaycastAll(feet + Vector3{0, 0.3f, 0}, {0, -1, 0}, 0.8f,
                                                     Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        const GameObject* g = hit.collider ? hit.collider->gameObject() : nullptr;
        if (g && !g->transform()->IsChildOf(transform())) return GroundSurface::Of(g);
    }
    return Surface::Asphalt;
}

float Footsteps::WalkingSpeed() const {
    Vector3 v{0, 0, 0};
    if (const CharacterMover* mover = mover_.get()) {
        if (!mover->isGrounded()) return 0;
        v = mover->velocity();
    } else {
        const Rigidbody* body = body_.get();
        const ThirdPersonCharacter* character = character_.get();
        if (!body || !character || body->isKinematic() || !character->isGrounded()) return 0;
        v = body->velocity();
    }
    v.y = 0;
    return glm::length(v);
}

void Footsteps::Update() {
    if (!source_) return;
    const float speed = WalkingSpeed();
    if (speed < minSpeed) {
        stride_ = 0.5f;  // the first step of the next walk comes half a stride in
        return;
    }
    // At 2 m/s and 60 frames a second each frame adds 0.035.
    stride_ += Cadence(speed) * Time::deltaTime;
    if (stride_ < 1) return;
    // Subtracting 1 instead of zeroing carries the overshoot into the next stride, which keeps the
    // rhythm independent of the frame rate.
    stride_ -= 1;
    ++steps_;
    const auto& clip = stepClips[static_cast<size_t>(GroundUnder())];
    source_->PlayOneShot(clip, std::clamp(0.3f + 0.12f * speed, 0.f, 1.f));
}

void Footsteps::VisitFields(FieldVisitor& v) const { v.Field("steps", steps_); }

}  // namespace tv
