#pragma once
// The painting screen's controller. For now it switches between the garage camera and the car
// viewing rig; the brushes, decals and gold balance of the screen join it with the painter.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PaintCar : public tv::Component {
public:
    // The car viewing rig (it carries ModelViewControls) and the garage camera object.
    tv::Ref<tv::GameObject> CarCameraPivot;
    tv::Ref<tv::GameObject> MainCamera;

    // true: back to the garage camera. false: the viewing rig goes to TargetObj and shows it.
    void ChangeCamera(bool isMainCamera, tv::GameObject* TargetObj);
};
