#pragma once
// Footsteps of a walking character: one step sound per stride, at the walk's or the run's cadence,
// of the ground under the feet. Plays on a child "Footsteps" of the character's object; reads how
// it walks from its CharacterMover, or else from its ThirdPersonCharacter (grounded) and Rigidbody
// (speed). A character carried by a vehicle (a kinematic body) makes none.
#include "engine/audio/GroundSurface.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace tv {

class AudioClip;
class AudioSource;
class CharacterMover;
class Rigidbody;
class ThirdPersonCharacter;

class Footsteps : public Component {
public:
    std::array<std::shared_ptr<AudioClip>, kSurfaceCount> stepClips;  // by Surface
    float minSpeed = 0.4f;                                            // m/s below which the character stands

    // Steps a second at `speed` m/s: an unhurried walk near two, a run near three.
    static float Cadence(float speed);

    void Start() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    Surface GroundUnder() const;
    // Horizontal speed in m/s while the feet are on the ground and carry the character, else 0.
    float WalkingSpeed() const;

    AudioSource* source_ = nullptr;
    Ref<Rigidbody> body_;
    Ref<ThirdPersonCharacter> character_;
    Ref<CharacterMover> mover_;
    float stride_ = 0;  // share of the current stride walked
    int steps_ = 0;
};

}  // namespace tv
