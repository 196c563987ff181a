/*
 * Evaluates a chain of cubic curves at one parameter that runs from 0 to 1 over the whole path.
 * Curve turns it into a first point index and a local parameter, which GetPoint and GetVelocity
 * feed to the Bézier formulas before converting to world space. GetDirection is the velocity
 * normalised.
 */
#include "game/ambience/BezierSpline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {
tv::Vector3 Point(const tv::Vector3& p0, const tv::Vector3& p1, const tv::Vector3& p2, const tv::Vector3& p3,
                  float t) {
    const float u = 1.f - t;
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

tv::Vector3 Derivative(const tv::Vector3& p0, const tv::Vector3& p1, const tv::Vector3& p2,
                       const tv::Vector3& p3, float t) {
    const float u = 1.f - t;
    return 3.f * u * u * (p1 - p0) + 6.f * u * t * (p2 - p1) + 3.f * t * t * (p3 - p2);
}
}  // namespace

int BezierSpline::Curve(float& t) const {
    // Needs at least one curve; callers test CurveCount before coming here.
    const int n = CurveCount();
    // The path's end is local t = 1 on the last curve, not the start of a curve beyond it.
    if (t >= 1.f) {
        t = 1.f;
        return (n - 1) * 3;
    }
    t = t > 0.f ? t * float(n) : 0.f;  // also a NaN t starts the path
    // With 7 points n is 2, so 0.75 becomes 1.5: curve 1, local t 0.5, points 3 to 6. The min
    // guards against a t just under 1 rounding up to n.
    const int i = std::min(int(t), n - 1);
    t -= float(i);
    return i * 3;
}

tv::Vector3 BezierSpline::GetPoint(float t) const {
    if (CurveCount() == 0)
        return points.empty() ? transform()->position() : transform()->TransformPoint(points[0]);
    const int i = Curve(t);
    return transform()->TransformPoint(Point(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

tv::Vector3 BezierSpline::GetVelocity(float t) const {
    if (CurveCount() == 0) return tv::Vec3::zero;
    const int i = Curve(t);
    const tv::Vector3 d = Derivative(points[i], points[i + 1], points[i + 2], points[i + 3], t);
    // TransformPoint also adds the object's position; subtracting it leaves just the rotated and
    // scaled derivative.
    return transform()->TransformPoint(d) - transform()->position();
}

tv::Vector3 BezierSpline::GetDirection(float t) const { return tv::Normalized(GetVelocity(t)); }
