#include "content/scenes/maps/LampFlares.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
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

// A soft round glow, bright in the middle and fading out to the rim.
std::shared_ptr<tv::Texture> GlowTexture() {
    constexpr int n = 32;
    auto t = std::make_shared<tv::Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = glm::length(tv::Vector2{x + 0.5f - n / 2.f, y + 0.5f - n / 2.f}) / (n / 2.f);
            const float a = std::max(0.f, 1 - d);
            t->SetPixel(x, y, {1, 1, 1, a * a});
        }
    t->Apply();
    return t;
}

}  // namespace

void AddLampFlares(const std::vector<tv::Vector3>& heads) {
    tv::GameObject* canvas = tv::GameObject::Create("LensFlares");
    canvas->AddComponent<tv::RectTransform>()->Stretch();
    canvas->AddComponent<tv::Canvas>()->sortOrder = -1;
    const std::shared_ptr<tv::Texture> glow = GlowTexture();
    tv::GameObject* lights = tv::GameObject::Create("LampFlares");
    std::vector<LensFlare*> flares;
    for (const tv::Vector3& head : heads) {
        tv::GameObject* g = tv::GameObject::Create("LampFlare", lights->transform());
        g->transform()->SetPosition(head - tv::Vector3{0, 0.3f, 0});  // just under the shade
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
