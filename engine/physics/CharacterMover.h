#pragma once
// A capsule that moves its object with collisions (a walking character). Move sweeps it through
// the world: it slides along walls, climbs steps up to stepOffset and slopes up to slopeLimit,
// and stops at static and moving bodies without pushing them. Other bodies meet it as a solid and
// triggers see it.
#include "engine/physics/CapsuleCollider.h"

namespace tv {

class CharacterMover : public CapsuleCollider {
public:
    enum CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

    // Moves by the displacement (world axes, metres); returns what the capsule touched.
    int Move(const Vector3& displacement);

    // Touching walkable ground during the last move.
    bool isGrounded() const { return (flags_ & Below) != 0; }
    int collisionFlags() const { return flags_; }
    // The last move's displacement over the frame time.
    Vector3 velocity() const { return velocity_; }

    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres);
    // Gap kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres);

    bool MovesItself() const override { return true; }

private:
    struct Hit {
        float distance = 0;  // how far the capsule may go
        Vector3 normal{0, 1, 0};
        bool hit = false;
        Vector3 point{0, 0, 0};
    };
    Hit Cast(const Vector3& from, const Vector3& motion) const;
    // Moves `center` along `motion` up to the first touch; `left` is the part of the motion not made.
    Hit Advance(Vector3& center, const Vector3& motion, Vector3& left) const;
    void Slide(Vector3& center, Vector3 motion);
    // Vertical part of a move; `feet` is the capsule's lowest point when the move began.
    void Fall(Vector3& center, float distance, float feet);
    bool Walkable(const Vector3& normal) const;
    // Whether a touch at `point` (the capsule's centre at `center`) is the edge of a step the
    // capsule may stand on.
    bool OnStep(const Vector3& point, const Vector3& center, float feet) const;
    // From the capsule's centre down to its lowest point.
    float Bottom() const;

    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.01f;
    int flags_ = None;
    Vector3 velocity_{0, 0, 0};
};

}  // namespace tv
