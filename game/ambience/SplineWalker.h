#pragma once
// Moves its object along a Bézier spline, one pass taking `duration` seconds: stops at the end
// (`Once`), starts over (`Loop`; with `isStop` it disables itself after the pass) or turns back
// (`PingPong`). With `lookForward` the object faces along the path.
#include "engine/core/Component.h"
#include "game/ambience/SplineWalkerMode.h"

class BezierSpline;

class SplineWalker : public tv::Component {
public:
    BezierSpline* spline = nullptr;
    float duration = 1.f;
    bool lookForward = false;
    bool isStop = false;
    SplineWalkerMode mode = SplineWalkerMode::Once;
    float progress = 0.f;
    bool goingForward = true;

    void Update() override;
    // Moves `progress` on by dt seconds by the rules of `mode` (no placement).
    void Advance(float dt);
    void VisitFields(tv::FieldVisitor& v) const override;
};
