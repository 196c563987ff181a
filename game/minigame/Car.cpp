/*
 * Moves a car between two lanes with tweens and tilts it on the way. ChangeLane picks the target
 * from the current x and calls the same rotate method at the start and end of the move; that
 * method flips its flag, so the first call tilts and the second straightens. The calls must come
 * in pairs, or the next tilt is inverted.
 */
#include "game/minigame/Car.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void Car::Awake() { lrSign = transform()->position().x >= 0 ? -1.f : 1.f; }

void Car::ChangeLane() {
    const tv::Vector3 p = transform()->position();
    tv::Log::Debug("{}: x {}", name(), p.x);
    // A move that is under way has not left its lane yet in its first frame: it counts as
    // between the lanes too.
    if (move_.IsActive()) return;
    // The match is exact: a car at any other x stays where it is.
    if (p.x == leftLane) {
        move_ = tv::Tween::Move(gameObject(), {rightLane, p.y, p.z}, moveInterval)
                    .OnStart([this] { RotateCarRight(); })
                    .OnComplete([this] { RotateCarRight(); });
    } else if (p.x == rightLane) {
        move_ = tv::Tween::Move(gameObject(), {leftLane, p.y, p.z}, moveInterval)
                    .OnStart([this] { RotateCarLeft(); })
                    .OnComplete([this] { RotateCarLeft(); });
    }
}

void Car::RotateCarLeft() {
    rotateLeft = !rotateLeft;
    Tilt(rotateLeft ? rotationDegree * lrSign : 0);
}

void Car::RotateCarRight() {
    rotateRight = !rotateRight;
    // With 25 degrees and lrSign 1 a right move tilts to -25 and a left one to 25; lrSign -1 swaps
    // them.
    Tilt(rotateRight ? -(rotationDegree * lrSign) : 0);
}

void Car::Tilt(float z) { tv::Tween::Rotate(gameObject(), {0, 0, z}, rotationInterval); }

void Car::VisitFields(tv::FieldVisitor& v) const {
    v.Field("x", transform()->position().x);
    v.Field("z", transform()->eulerAngles().z);
    v.Field("rotateLeft", rotateLeft);
    v.Field("rotateRight", rotateRight);
}
