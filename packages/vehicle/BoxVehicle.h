#pragma once
// What the package's sample car and the motorbike package's sample bike are both made of: a root
// with its Rigidbody, a painted box body with its collider, and the wheels under "Wheel Colliders"
// with their visible tyres under "Wheel Models". Each sample adds its own parts and controller.
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <span>
#include <string>
#include <vector>

namespace tv {

class GameObject;
class Transform;
class WheelCollider;

struct BoxWheel {
    const char* name;
    float x, z;  // the wheel's centre stands one radius above the root
};

struct BoxVehicleShape {
    float mass;
    Vector3 centerOfMass;
    const char* bodyName;
    Vector3 bodySize;
    float bodyHeight;  // the body's centre above the root
    float wheelRadius, tyreWidth;
    std::span<const BoxWheel> wheels;
};

struct BoxVehicle {
    GameObject* root;
    GameObject* body;
    std::vector<WheelCollider*> wheels;  // in the shape's order
};

// The root stands at `position` (its wheels' lowest points), facing `yawDegrees`.
BoxVehicle BuildBoxVehicle(const BoxVehicleShape& shape, const std::string& name, const Vector3& position,
                           float yawDegrees, const Color& paint, Transform* parent);

// A lit box of `size` named `name` under `parent`.
GameObject* AddBoxPart(const std::string& name, Transform* parent, const Vector3& localPosition,
                       const Vector3& size, const Color& color);

}  // namespace tv
