#include "content/scenes/maps/LampFlares.h"

#include "content/scenes/maps/NearLamps.h"
#include "content/scenes/maps/RadialGlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ambience/LensCamera.h"
#include "game/ambience/LensFlare.h"

#include <algorithm>

namespace maps {
namespace {

constexpr float kLampRange = 14, kLampCone = 85, kLampIntensity = 10;

// A soft round glow, bright in the middle and fading out to the rim.
float LampGlow(float d) {
    const float a = std::max(0.f, 1 - d);
    return a * a;
}

}  // namespace

void AddLampFlares(const std::vector<tv::Vector3>& heads) {
    tv::GameObject* canvas = tv::GameObject::Create("LensFlares");
    canvas->AddComponent<tv::RectTransform>()->Stretch();
    canvas->AddComponent<tv::Canvas>()->sortOrder = -1;
    const std::shared_ptr<tv::Texture> glow = RadialGlow(32, LampGlow);
    tv::GameObject* lights = tv::GameObject::Create("LampFlares");
    auto* near = lights->AddComponent<NearLamps>();
    std::vector<LensFlare*> flares;
    for (const tv::Vector3& head : heads) {
        tv::GameObject* g = tv::GameObject::Create("LampFlare", lights->transform());
        g->transform()->SetPosition(head - tv::Vector3{0, 0.3f, 0});  // just under the shade
        // The lamp's own light, shining straight down: a pool on the road and the pavement.
        tv::GameObject* down = tv::GameObject::Create("LampLight", g->transform());
        down->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* light = down->AddComponent<tv::Light>();
        light->type = LightType::Spot;
        light->color = {1, 0.8f, 0.55f, 1};
        light->intensity = kLampIntensity;
        light->range = kLampRange;
        light->spotAngle = kLampCone;
        near->lamps.push_back(light);
        auto* flare = g->AddComponent<LensFlare>();
        flare->glow =
            tv::UiBuild::Panel("Glow", canvas->transform(), {0, 0}, {0, 0}, {10, 10}, tv::Color::White());
        flare->glow->sprite.texture = glow;
        flare->glow->raycastTarget = false;
        flare->glow->gameObject()->SetActive(false);
        flares.push_back(flare);
    }
    for (tv::Camera* camera : tv::GameObject::FindObjectsOfType<tv::Camera>(true))
        if (camera->CompareTag("MainCamera")) camera->gameObject()->AddComponent<LensCamera>()->lf = flares;
}

}  // namespace maps
