#pragma once
// A plain motorbike made of boxes: the package's sample bike for sandboxes and tests, with a
// Rigidbody, the "BodyBike" collider, the two wheels under "Wheel Colliders" with their visible
// wheels, and a BikeController.
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <string>

namespace tv {

class BikeController;
class Transform;

// The bike's root stands at `position` (its wheels' lowest points), facing `yawDegrees`.
BikeController* BuildBoxBike(const std::string& name, const Vector3& position, float yawDegrees = 0,
                             const Color& paint = Color{0.1f, 0.3f, 0.8f}, Transform* parent = nullptr);

}  // namespace tv
