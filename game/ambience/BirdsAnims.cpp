/*
 * Alternates a bird between perching and flying by switching its spline walker on and setting
 * animator flags to match. Awake records the perch, Start fills in references that were not set,
 * and Update acts on the walker's state. The walker's enabled flag is the link between the two:
 * the walker clears it at the end of a pass, and Update sets it again after the wait.
 */
#include "game/ambience/BirdsAnims.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ambience/BezierSpline.h"
#include "game/ambience/SplineWalker.h"

namespace {
// Perched birds breathe and preen a little slower than their flight beat.
constexpr float kPerchedSpeed = 0.75f;
// Fractions of the whole path, compared with the walker's progress.
constexpr float kGlideFrom = 0.91f, kLandFrom = 0.97f;
}  // namespace

void BirdsAnims::Awake() {
    startPosition = transform()->position();
    startRotation = transform()->eulerAngles();
}

void BirdsAnims::Start() {
    if (!birdAnimator) birdAnimator = GetComponentInChildren<tv::Animator>();
    if (!splineWalker) splineWalker = GetComponent<SplineWalker>();
    if (!bezierSpline && splineWalker) bezierSpline = splineWalker->spline;
}

void BirdsAnims::Set(const char* parameter, bool value) {
    if (birdAnimator) birdAnimator->SetBool(parameter, value);
}

void BirdsAnims::Set(bool idle, bool fly, bool takeOff, bool glide) {
    Set("Idle", idle);
    Set("Fly", fly);
    Set("TakeOff", takeOff);
    Set("Glide", glide);
}

void BirdsAnims::Update() {
    if (!splineWalker) return;
    if (splineWalker->enabled()) {
        Set("Idle", false);
        Set("Fly", true);
    } else {
        // Repeated on each perched frame, since the walker leaves the bird wherever its last step
        // on the path put it.
        transform()->SetPositionAndRotation(startPosition, tv::Euler(startRotation));
        if (birdAnimator) birdAnimator->speed = kPerchedSpeed;
        Set("Idle", true);
        Set("Fly", false);
        // The timer runs only while perched and is cleared at take-off, so each rest lasts the
        // full againFlyingTime.
        startFlyingAgainTimer += tv::Time::deltaTime;
        if (startFlyingAgainTimer > againFlyingTime) {
            splineWalker->SetEnabled(true);
            startFlyingAgainTimer = 0.f;
            if (birdAnimator) birdAnimator->speed = 1.f;
            Set(false, true, false, false);
        }
    }
    // Runs after the flags above so that it can override Fly: at 0.95 the bird glides, at 0.98 it
    // shows TakeOff. A finished looping pass wraps progress, say from 1.02 to 0.02, so a perched
    // bird meets neither case.
    const float progress = splineWalker->progress;
    if (progress > kLandFrom)
        Set(false, false, true, false);
    else if (progress > kGlideFrom)
        Set(false, false, false, true);
}

void BirdsAnims::VisitFields(tv::FieldVisitor& v) const {
    v.Field("flying", splineWalker && splineWalker->enabled());
    v.Field("progress", splineWalker ? splineWalker->progress : 0.f);
    v.Field("startFlyingAgainTimer", startFlyingAgainTimer);
    v.Field("againFlyingTime", againFlyingTime);
}
