#pragma once
// One of the two cars. A tap moves it to its other lane, tilting it as the move starts and
// straightening it as it ends; a tap while it is between its lanes is ignored.
#include "engine/core/Component.h"
#include "engine/ui/Tween.h"

class Car : public tv::Component {
public:
    float leftLane = 0, rightLane = 0;  // world x of the two lanes
    float rotationInterval = 0.08f;     // seconds of a tilt
    float moveInterval = 0.18f;         // seconds of a lane change
    float rotationDegree = 25;
    bool rotateRight = false, rotateLeft = false;
    float lrSign = 1;

    void Awake() override;

    void ChangeLane();
    void RotateCarLeft();
    void RotateCarRight();

    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Tilt(float z);
    tv::Tween move_;
};
