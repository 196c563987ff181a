#pragma once
#include "engine/math/Math.h"

#include <array>

namespace tv {

// An axis-aligned rectangle in a widget's own space (canvas units).
struct UiRect {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Corners counter-clockwise from bottom-left.
    std::array<Vector2, 4> corners() const {
        return {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}};
    }
    bool operator==(const UiRect&) const = default;
};

// A 2D affine map (widget space to screen pixels) as a 3×3 matrix.
using UiMatrix = glm::mat3;

inline Vector2 Apply(const UiMatrix& m, Vector2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.f);
    return {r.x, r.y};
}

}  // namespace tv
