/*
 * Copies the front wheel's steer angle into this object's whole local rotation on each late
 * update, so a fixed rake has to sit on a parent or child.
 */
#include "content/prefabs/bikes/HandlebarSteering.h"

#include "engine/core/GameObject.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv::bikes {

void HandlebarSteering::Awake() { bike_ = GetComponentInParent<BikeController>(); }

void HandlebarSteering::LateUpdate() {
    const BikeController* bike = bike_.get();
    const WheelCollider* front = bike ? bike->frontWheel() : nullptr;
    // Without a bike or front wheel the last rotation stays.
    if (front) transform()->SetLocalRotation(AngleAxis(front->state().steerAngle, Vec3::up));
}

}  // namespace tv::bikes
