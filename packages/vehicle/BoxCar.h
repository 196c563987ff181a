#pragma once
// A plain drivable car made of boxes: the package's sample car for sandboxes, tests and
// benchmarks. It has everything a car prefab needs: a Rigidbody, the "Body" box collider, the
// four wheels under "Wheel Colliders" with their visible wheels, and a CarController.
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <string>

namespace tv {

class CarController;
class Transform;

// The car's root stands at `position` (its wheels' lowest points), facing `yawDegrees`.
CarController* BuildBoxCar(const std::string& name, const Vector3& position, float yawDegrees = 0,
                           const Color& paint = Color{0.8f, 0.15f, 0.1f}, Transform* parent = nullptr);

}  // namespace tv
