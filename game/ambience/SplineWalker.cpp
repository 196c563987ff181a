/*
 * Steps a progress value along a path and places the object at the matching spline point. Update
 * calls Advance first, which applies the rule for the path's ends, and then reads position and
 * facing for the new value. Without a spline, progress still moves on but the object is not
 * placed.
 */
#include "game/ambience/SplineWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ambience/BezierSpline.h"

void SplineWalker::Advance(float dt) {
    // A zero or negative duration would never move: such a walker stays where it is.
    const float step = duration > 0.f ? dt / duration : 0.f;
    if (goingForward) {
        progress += step;
        if (progress > 1.f) {
            switch (mode) {
                case SplineWalkerMode::Once:
                    progress = 1.f;
                    break;
                case SplineWalkerMode::Loop:
                    // The overshoot carries into the next pass: 1.1 becomes 0.1. With isStop, the
                    // Update under way still places the object at this wrapped point.
                    progress -= 1.f;
                    if (isStop) SetEnabled(false);
                    break;
                case SplineWalkerMode::PingPong:
                    // Reflects the overshoot at the end, so 1.1 becomes 0.9 and no distance is
                    // lost; the backward branch does the same at 0, turning -0.1 into 0.1.
                    progress = 2.f - progress;
                    goingForward = false;
                    break;
            }
        }
    } else {
        progress -= step;
        if (progress < 0.f) {
            progress = -progress;
            goingForward = true;
        }
    }
}

void SplineWalker::Update() {
    Advance(tv::Time::deltaTime);
    if (!spline) return;
    const tv::Vector3 position = spline->GetPoint(progress);
    transform()->SetLocalPosition(position);
    if (lookForward) transform()->LookAt(position + spline->GetDirection(progress));
}

void SplineWalker::VisitFields(tv::FieldVisitor& v) const {
    v.Field("progress", progress);
    v.Field("goingForward", goingForward);
    v.Field("mode", int(mode));
}
