/*
 * Turns wheel and body motion into four sound sources. Start creates the sources and hooks each
 * wheel's ground contact, which records the surface under that wheel. Update then reads the
 * wheels' latest state once a frame, reduces it to a single slip, surface and thump, and sets
 * volumes and pitches through Drive.
 */
#include "packages/vehicle/TyreSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
// Maps x to 0..1 between the two bounds: 0.325 between 0.15 and 0.5 gives 0.5. The floor on the
// divisor prevents a division by zero when the bounds are equal.
float Ramp(float x, float from, float full) {
    return std::clamp((x - from) / std::max(full - from, 1e-3f), 0.f, 1.f);
}
}  // namespace

float TyreSound::SquealAt(float slip) const { return Ramp(std::fabs(slip), squealFrom, squealFull); }

AudioSource* TyreSound::AddLoop(GameObject& on, const std::shared_ptr<AudioClip>& clip) {
    auto* s = on.AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = true;
    s->spatialBlend = 1;
    s->minDistance = 3;
    s->maxDistance = 150;
    s->SetClip(clip);
    return s;
}

void TyreSound::Start() {
    squeal_ = AddLoop(*gameObject(), squealClip);
    rolling_ = AddLoop(*GameObject::Create("RollSound", transform()), rollingClips[0]);
    wind_ = AddLoop(*GameObject::Create("WindSound", transform()), windClip);
    // It has no clip of its own and does not loop, since Update plays the thump on it as a
    // one-shot.
    thump_ = AddLoop(*GameObject::Create("ThumpSound", transform()), nullptr);
    thump_->loop = false;
    Transform* root = transform()->parent();
    if (!root) return;
    for (WheelCollider* w : root->gameObject()->GetComponentsInChildren<WheelCollider>()) {
        const size_t i = wheels_.size();
        wheels_.push_back({w});
        // The ground is read while the contact is fresh: what it hit may be gone by the frame.
        wheels_[i].hook = w->onGroundContact.Add([this, i](WheelCollider& c) {
            WheelHit hit;
            if (c.GetGroundHit(hit) && hit.collider)
                wheels_[i].ground = GroundSurface::Of(hit.collider->gameObject());
        });
    }
}

void TyreSound::OnDestroy() {
    // The hooks capture this object, so they must not outlive it; a wheel may already have gone,
    // hence the check.
    for (Wheel& w : wheels_)
        if (WheelCollider* c = w.collider.get()) c->onGroundContact.Remove(w.hook);
}

void TyreSound::Drive(AudioSource& s, float volume, float pitch) {
    s.SetVolume(volume);
    s.SetPitch(pitch);
    // Play is called only on a stopped source, so a running loop is not restarted each frame.
    if (volume > 0 && !s.isPlaying() && s.isActiveAndEnabled()) s.Play();
    if (volume <= 0 && s.isPlaying()) s.Stop();
}

void TyreSound::Update() {
    Transform* root = transform()->parent();
    const Rigidbody* body = root ? root->gameObject()->GetComponent<Rigidbody>() : nullptr;
    const float kmh = body ? glm::length(body->velocity()) * 3.6f : 0.f;

    float slip = 0, thump = 0;
    int grounded = 0;
    const Wheel* first = nullptr;
    for (Wheel& w : wheels_) {
        const WheelCollider* c = w.collider.get();
        if (!c) continue;
        if (c->isGrounded()) {
            ++grounded;
            slip = std::max(slip, std::fabs(c->sidewaysSlip()));
            // The first grounded wheel in list order decides the rolling sound for the whole
            // vehicle.
            if (!first) first = &w;
        }
        const float now = c->state().compression;
        // The negative starting value skips a wheel's first frame, when there is nothing to
        // compare with. A rise from 0.2 to 0.6 counts as 0.4.
        if (w.compression >= 0) thump = std::max(thump, now - w.compression);
        w.compression = now;
    }
    slip_ = slip;

    const float squeal = grounded > 0 && kmh > 5 ? SquealAt(slip) : 0.f;
    Drive(*squeal_, 0.8f * squeal, 0.9f + 0.25f * squeal);

    // With no wheel on the ground, the last surface and its clip are kept.
    if (first) {
        const Surface s = first->ground;
        if (s != surface_) {
            surface_ = s;
            rolling_->SetClip(rollingClips[static_cast<size_t>(s)]);
        }
    }
    const float share =
        wheels_.empty() ? 0.f : static_cast<float>(grounded) / static_cast<float>(wheels_.size());
    // At 46 km/h with the default rollingFull the ramp gives 0.5; with two of four wheels
    // grounded, roll is 0.25.
    const float roll = Ramp(kmh, 2, rollingFull) * share;
    Drive(*rolling_, 0.6f * roll, 0.7f + 0.6f * Ramp(kmh, 0, 160));

    const float air = Ramp(kmh, windFrom, windFull);
    // Squaring keeps the wind faint at moderate speed: half the ramp gives a quarter of the full
    // volume.
    Drive(*wind_, 0.7f * air * air, 0.8f + 0.5f * air);

    if (thump > thumpFrom && thumpClip) thump_->PlayOneShot(thumpClip, std::min(1.f, thump * 1.5f));
}

void TyreSound::VisitFields(FieldVisitor& v) const {
    v.Field("slip", slip_);
    v.Field("surface", std::string(GroundSurface::Name(surface_)));
}

}  // namespace tv
