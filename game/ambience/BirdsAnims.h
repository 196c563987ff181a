#pragma once
// A bird that sits on its perch for `againFlyingTime` seconds, then flies one pass along its
// spline (its walker in Loop mode with isStop, which disables itself at the end of the pass) and
// perches again. It glides over the last part of the path and lands with the take-off beat.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {
class Animator;
}
class BezierSpline;
class SplineWalker;

class BirdsAnims : public tv::Component {
public:
    SplineWalker* splineWalker = nullptr;
    tv::Animator* birdAnimator = nullptr;
    tv::Vector3 startPosition{};
    tv::Vector3 startRotation{};
    BezierSpline* bezierSpline = nullptr;
    float startFlyingAgainTimer = 0.f;
    float againFlyingTime = 5.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Set(bool idle, bool fly, bool takeOff, bool glide);
    void Set(const char* parameter, bool value);
};
