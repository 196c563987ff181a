#pragma once
// On a camera: every frame each of its flares takes the brightness 2 ÷ its distance from the
// camera, and its glow is placed over its light. A flare at the camera itself counts as 1 cm away.
// Whether something solid hides a light is a ray from the camera, cast for a few flares a frame
// in turn (the night city has hundreds of lamps). Flares too faint or behind the camera need no
// ray: they count as unseen, so one that comes into view shows only once its ray finds it clear.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <vector>

class LensFlare;

class LensCamera : public tv::Component {
public:
    static constexpr int kSightChecksPerFrame = 4;
    std::vector<LensFlare*> lf;

    static float Brightness(float distance);
    // Nothing solid (triggers aside) between `eye` and the flare's light.
    static bool InSight(const tv::Vector3& eye, const LensFlare& flare);
    void LateUpdate() override;

private:
    void CheckSight(const tv::Vector3& eye);
    size_t next_ = 0;  // the flare whose sight is checked next
};
