/*
 * Reads the route straight from the child transforms on each call, so added, removed or moved
 * children count at once.
 */
#include "packages/vehicle/WaypointsContainer.h"

#include "engine/core/GameObject.h"

namespace tv {

int WaypointsContainer::count() const { return transform()->childCount(); }

Vector3 WaypointsContainer::position(int i) const {
    const int n = count();
    if (n == 0) return transform()->position();
    // Adding n handles negative indices, whose remainder is negative in C++: with four waypoints,
    // -1 becomes 3.
    return transform()->GetChild(((i % n) + n) % n)->position();
}

std::vector<Vector3> WaypointsContainer::Positions() const {
    std::vector<Vector3> out;
    for (int i = 0; i < count(); ++i) out.push_back(transform()->GetChild(i)->position());
    return out;
}

}  // namespace tv
