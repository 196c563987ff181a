#pragma once
// The camera that follows the player's car from behind. It sits on the root object
// "ChaseCamera"; the camera itself is the first child of the chase camera's first child (the
// pivot). Each frame the root moves to the car and turns, smoothly, to its heading; the pivot
// holds the camera TPSHeight above and TPSDistance behind, and a ray from the car to that place
// pulls the camera in front of any wall in between, so it never sits inside a building.
// Switching the component off leaves the camera where it is.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {

class GameObject;
class Transform;

class ChaseCamera : public Component {
public:
    static constexpr const char* kObjectName = "ChaseCamera";

    // The rig in the scene being built: "ChaseCamera", its pivot, and a camera tagged
    // "MainCamera" under it ("Main Camera").
    static ChaseCamera* Build();

    Ref<GameObject> playerCar;
    float TPSHeight = 2.2f;    // metres above the car
    float TPSDistance = 6.5f;  // metres behind it
    float TPSSmooth = 5;       // how fast the view turns after the car, per second
    float lookHeight = 1;      // the camera looks at this point above the car's origin
    float wallMargin = 0.3f;   // metres kept in front of a wall
    int obstacleLayers = ~0;

    void SetPlayerCar(GameObject* car);
    // The camera object (first child of the first child); null when the tree lacks it.
    Transform* cameraTransform() const;

    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    void Follow(bool snap);
    float yaw_ = 0;
    bool placed_ = false;
};

}  // namespace tv
