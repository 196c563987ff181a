#pragma once
// On a camera: every frame each of its flares takes the brightness 2 ÷ its distance from the
// camera, and its glow is placed over its light. A flare at the camera itself counts as 1 cm away.
#include "engine/core/Component.h"

#include <vector>

class LensFlare;

class LensCamera : public tv::Component {
public:
    std::vector<LensFlare*> lf;

    static float Brightness(float distance);
    void LateUpdate() override;
};
