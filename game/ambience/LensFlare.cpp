#include "game/ambience/LensFlare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {
// Below this a flare is not drawn (a lamp 100 m away).
constexpr float kFaintest = 0.02f;
}  // namespace

float LensFlare::Strength(float brightness) { return std::clamp(brightness * 8.f, 0.f, 1.f); }

bool LensFlare::Bright() const { return brightness > kFaintest; }

void LensFlare::Show(const tv::Camera& camera) {
    if (!glow) return;
    // In front of the camera the screen point has a positive depth; a light behind has no flare.
    const tv::Vector3 screen =
        visible && Bright() ? camera.WorldToScreenPoint(transform()->position()) : tv::Vector3{0, 0, -1};
    const bool shows = screen.z > 0;
    glow->gameObject()->SetActive(shows);
    if (!shows) return;
    const float strength = Strength(brightness);
    tv::RectTransform* r = glow->rectTransform();
    r->SetAnchors({0, 0}, {0, 0});
    r->pivot = {0.5f, 0.5f};  // centred on the light
    r->anchoredPosition = tv::Vector2{screen.x, screen.y} / tv::Canvas::scaleFactor();
    r->sizeDelta = tv::Vector2{size * (0.4f + 0.6f * strength)};
    glow->color = {color.r, color.g, color.b, color.a * strength};
}

void LensFlare::VisitFields(tv::FieldVisitor& v) const {
    v.Field("brightness", brightness);
    v.Field("visible", visible);
}
