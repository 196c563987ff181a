/*
 * Takes six planes from a view-projection matrix, then tests bounds against them as spheres.
 */
#include "engine/render/Frustum.h"

#include "engine/render/Camera.h"

namespace tv {

Frustum::Frustum(const Matrix4& m) {
    const Vector4 row0{m[0][0], m[1][0], m[2][0], m[3][0]}, row1{m[0][1], m[1][1], m[2][1], m[3][1]},
        row2{m[0][2], m[1][2], m[2][2], m[3][2]}, row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Clip space keeps -w <= x <= w, so row3 + row0 gives w + x >= 0.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Scaling w too makes plane results true distances, comparable with a radius.
    for (auto& p : planes_) p /= glm::length(Vector3(p));
}

Frustum::Frustum(const Camera& camera) : Frustum(camera.projectionMatrix() * camera.worldToCameraMatrix()) {}

bool Frustum::Outside(const Bounds& b) const {
    const float radius = glm::length(b.extents);
    for (const auto& p : planes_)
        if (glm::dot(Vector3(p), b.center) + p.w < -radius) return true;
    return false;
}

}  // namespace tv
