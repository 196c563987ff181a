#pragma once
// A path of cubic Bézier curves in its object's local space: 3n + 1 control points for n curves,
// each curve sharing its last point with the next one's first. Points, velocities and directions
// are given in world space.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

enum class BezierControlPointMode { Free, Aligned, Mirrored };

class BezierSpline : public tv::Component {
public:
    std::vector<tv::Vector3> points;
    std::vector<BezierControlPointMode> modes;  // one per curve joint, kept with the points
    bool loop = false;

    int CurveCount() const { return points.size() < 4 ? 0 : int((points.size() - 1) / 3); }
    tv::Vector3 GetPoint(float t) const;
    tv::Vector3 GetVelocity(float t) const;
    tv::Vector3 GetDirection(float t) const;

private:
    // The curve for t (0..1 over the whole path) and the point index it starts at, with t local.
    int Curve(float& t) const;
};
