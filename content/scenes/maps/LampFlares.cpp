#include "content/scenes/maps/LampFlares.h"

#include "content/scenes/maps/FlareParts.h"
#include "content/scenes/maps/NearLamps.h"
#include "content/scenes/maps/RadialGlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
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
    tv::Transform* canvas = FlareCanvas("LensFlares");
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
        near->Add(light);
        auto* flare = g->AddComponent<LensFlare>();
        flare->glow = GlowPanel(canvas, glow);
        flares.push_back(flare);
    }
    WatchFlares(flares);
}

}  // namespace maps
