#include "content/scenes/maps/SunFlare.h"

#include "content/scenes/maps/FlareParts.h"
#include "content/scenes/maps/RadialGlow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/ambience/LensFlare.h"

#include <algorithm>
#include <cmath>

namespace maps {
namespace {

// The flare keeps 32 m from the camera, so its brightness is 2 ÷ 32 = 1/16: half of the full
// glow a lamp 16 m away has. The sun then shows as a soft haze over its disc and never as a
// white blot over the road ahead.
constexpr float kSunDistance = 32;

// A wide warm haze: a small bright core and a long, faint falloff to the rim.
float Haze(float d) {
    const float rim = std::max(0.f, 1 - d);
    return std::min(1.f, rim * rim * 0.6f + std::exp(-d * d * 40) * 0.8f);
}

}  // namespace

void AddSunFlare(tv::Light* sun) {
    if (!sun || tv::RenderSettings::Current().stars > 0) return;
    tv::Transform* canvas = FlareCanvas("SunFlares");
    auto* flare = tv::GameObject::Create("SunFlare")->AddComponent<LensFlare>();
    flare->sun = sun;
    flare->sunDistance = kSunDistance;
    flare->color = {1.f, 0.9f, 0.72f, 1.f};
    flare->size = 460;
    flare->glow = GlowPanel(canvas, RadialGlow(64, Haze));
    WatchFlares({flare});
}

}  // namespace maps
