#include "game/ambience/LensCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ambience/LensFlare.h"

namespace {
constexpr float kNearest = 0.01f;  // metres
}

float LensCamera::Brightness(float distance) { return 2.f / (distance > kNearest ? distance : kNearest); }

void LensCamera::LateUpdate() {
    const tv::Camera* camera = GetComponent<tv::Camera>();
    const tv::Vector3 eye = transform()->position();
    for (LensFlare* flare : lf) {
        if (!flare) continue;
        flare->brightness = Brightness(tv::Distance(eye, flare->transform()->position()));
        if (camera) flare->Show(*camera);
    }
}
