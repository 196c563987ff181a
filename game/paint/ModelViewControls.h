#pragma once
// The car viewing orbit: one finger drags the view around the car, two fingers pinch to zoom.
// It turns `targetObject` (the rig's pivot, standing on the car) and eases `camObject` to the
// point `currentDistance` behind the pivot, so the camera always looks at the car.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class ModelViewControls : public tv::Component {
public:
    int yMinLimit = 5, yMaxLimit = 60;  // pitch limits, degrees
    float yDeg = 15, xDeg = 0;          // pitch and yaw, degrees
    tv::Quaternion currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    float currentDistance = 0, desiredDistance = 7, maxDistance = 10, minDistance = 4;  // metres
    tv::Vector3 position{0, 0, 0};
    tv::Ref<tv::GameObject> targetObject;
    tv::Ref<tv::GameObject> camObject;
    float sensitivity = 1, zoomSensitivity = 2;
    float lastDistance = 0;  // the previous pinch width, as a part of the screen width

    void Start() override;
    void LateUpdate() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Turn();
    void Zoom();
};
