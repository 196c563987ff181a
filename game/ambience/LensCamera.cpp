#include "game/ambience/LensCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/ambience/LensFlare.h"

namespace {
constexpr float kNearest = 0.01f;  // metres
// A lamp's own shade and pole sit round its light: the ray stops this far short of it.
constexpr float kLightRadius = 0.5f;
// The sun is hidden by whatever stands between the camera and the sky, however far.
constexpr float kSkyDistance = 2000.f;
}  // namespace

float LensCamera::Brightness(float distance) { return 2.f / (distance > kNearest ? distance : kNearest); }

bool LensCamera::InSight(const tv::Vector3& eye, const LensFlare& flare) {
    const tv::Vector3 to = flare.transform()->position() - eye;
    const float reach = flare.sun ? kSkyDistance : glm::length(to) - kLightRadius;
    if (!(reach > 0)) return true;
    return !tv::Physics::Raycast(eye, to, reach, tv::Physics::AllLayers, tv::QueryTriggerInteraction::Ignore);
}

void LensCamera::LateUpdate() {
    const tv::Vector3 eye = transform()->position();
    for (LensFlare* flare : lf) {
        if (!flare) continue;
        if (const tv::Light* sun = flare->sun.get())
            flare->transform()->SetPosition(eye + sun->towardLight() * flare->sunDistance);
        flare->brightness = Brightness(tv::Distance(eye, flare->transform()->position()));
    }
    CheckSight(eye);
    if (const tv::Camera* camera = GetComponent<tv::Camera>())
        for (LensFlare* flare : lf)
            if (flare) flare->Show(*camera);
}

void LensCamera::CheckSight(const tv::Vector3& eye) {
    const tv::Vector3 forward = transform()->forward();
    int checks = kSightChecksPerFrame;
    if (next_ >= lf.size()) next_ = 0;
    // One lap at most: the flares that need no ray are passed over.
    for (size_t k = 0; k < lf.size() && checks > 0; ++k) {
        LensFlare* flare = lf[next_];
        next_ = (next_ + 1) % lf.size();
        if (!flare) continue;
        const bool ahead = flare->Bright() && glm::dot(flare->transform()->position() - eye, forward) > 0;
        flare->visible = ahead && InSight(eye, *flare);
        if (ahead) --checks;
    }
}
