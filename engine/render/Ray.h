#pragma once
#include "engine/math/Math.h"

namespace tv {

// A half line: origin and unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tv
