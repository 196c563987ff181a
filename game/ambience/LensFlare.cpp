#include "game/ambience/LensFlare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void LensFlare::Show(const tv::Camera& camera) {
    if (!glow) return;
    const tv::Vector3 screen = camera.WorldToScreenPoint(transform()->position());
    // In front of the camera the screen point has a positive depth; a light behind has no flare.
    const bool visible = screen.z > 0 && brightness > 0.01f;
    glow->gameObject()->SetActive(visible);
    if (!visible) return;
    const float strength = std::min(brightness, 1.f);
    tv::RectTransform* r = glow->rectTransform();
    r->SetAnchors({0, 0}, {0, 0});
    r->anchoredPosition = tv::Vector2{screen.x, screen.y} / tv::Canvas::scaleFactor();
    r->sizeDelta = tv::Vector2{size * (0.4f + 0.6f * strength)};
    glow->color = {color.r, color.g, color.b, color.a * strength};
}

void LensFlare::VisitFields(tv::FieldVisitor& v) const { v.Field("brightness", brightness); }
