#pragma once
// The route computer-driven cars follow: the container's children, in child order, are the
// waypoints; the route closes from the last back to the first.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace tv {

class WaypointsContainer : public Component {
public:
    int count() const;
    // World position of waypoint `i` (taken modulo the count); the container's own position when
    // it has none.
    Vector3 position(int i) const;
    std::vector<Vector3> Positions() const;
};

}  // namespace tv
