#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace tv {

// Complete: the path reaches the destination (or the mesh point nearest to it). Partial: the
// destination cannot be reached; the path ends at the reachable point nearest to it. Invalid: no
// path (start or destination is not near the mesh).
enum class NavPathStatus { Complete, Partial, Invalid };

const char* ToString(NavPathStatus status);

// A path as the straight lines an agent walks: the start, every turn, the end.
struct NavPath {
    std::vector<Vector3> corners;
    NavPathStatus status = NavPathStatus::Invalid;

    float Length() const;
};

// The point on the navigation mesh nearest to a queried point.
struct NavHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
};

// A box standing on the mesh that carves its footprint away, turned `yawDegrees` about the up axis.
struct NavBox {
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    float yawDegrees = 0;

    bool operator==(const NavBox&) const = default;
};

}  // namespace tv
