#pragma once
// The view volume of a camera as six inward planes, for culling by bounds.
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <array>

namespace tv {

class Camera;

class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    explicit Frustum(const Camera& camera);
    // True when the bounds' enclosing sphere lies wholly outside a plane: surely not seen.
    // Errs towards "seen" near the corners.
    bool Outside(const Bounds& b) const;

private:
    std::array<Vector4, 6> planes_;  // xyz unit normal pointing in, w offset
};

}  // namespace tv
