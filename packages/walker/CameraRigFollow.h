#pragma once
// The on-foot camera rig: on the rig's root, it follows the target's position and, while the
// target walks, turns slowly to look the way the target faces. The pivot and camera below the root hold
// their own offsets, so the view stays over the character's shoulder.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {

class CameraRigFollow : public Component {
public:
    Ref<GameObject> target;
    float moveSpeed = 8;         // share of the gap to the target closed per second
    float turnSpeed = 1.5f;      // share of the heading gap closed per second while the target walks
    float turnFromSpeed = 0.5f;  // m/s the target has to walk before the rig turns after it

    // Put behind the target at once: at start and whenever the rig is switched back on (the
    // character got out of a vehicle somewhere else).
    void OnEnable() override;
    void LateUpdate() override;

private:
    Vector3 last_{0, 0, 0};
};

}  // namespace tv
