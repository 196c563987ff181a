#include "engine/nav/NavObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavigationSystem.h"

#include <cmath>

namespace tv {

NavBox NavObstacle::WorldBox() const {
    const Transform& t = *transform();
    const Quaternion rotation = t.rotation();
    // Yaw of the object's forward; a car on its nose or tail turns by its up axis instead.
    Vector3 heading = rotation * Vec3::forward;
    if (heading.x * heading.x + heading.z * heading.z < 1e-4f) heading = rotation * Vec3::up;
    const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
    const Vector3 right = Euler(0, yaw, 0) * Vec3::right;
    const Vector3 forward = Euler(0, yaw, 0) * Vec3::forward;
    // Half of each box edge in the world; a tilted box is bounded along the upright frame.
    const Vector3 half = glm::abs(size * t.lossyScale()) * 0.5f;
    const Vector3 axes[3] = {rotation * Vec3::right * half.x, rotation * Vec3::up * half.y,
                             rotation * Vec3::forward * half.z};
    NavBox box;
    box.center = t.TransformPoint(center);
    box.yawDegrees = yaw;
    box.halfExtents = Vector3(0);
    for (const Vector3& a : axes)
        box.halfExtents +=
            Vector3(std::abs(glm::dot(a, right)), std::abs(a.y), std::abs(glm::dot(a, forward)));
    return box;
}

void NavObstacle::OnEnable() { NavigationSystem::Get().Watch(*this); }

}  // namespace tv
