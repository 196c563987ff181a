#pragma once
// Ground slabs and boxes as raw world triangles for building test meshes.
#include "engine/nav/NavGeometry.h"

namespace tv::test {

// A horizontal rectangle at height y from (x0, z0) to (x1, z1).
inline void AddGround(NavGeometry& g, float x0, float z0, float x1, float z1, float y = 0) {
    g.Append({{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}}, {0, 1, 2, 0, 2, 3});
}

// A closed axis-aligned box.
inline void AddBox(NavGeometry& g, const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    g.Append(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
}

}  // namespace tv::test
