#include "content/prefabs/cars/Headlights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace tv::cars {

bool Headlights::Dark() {
    const Light* sun = Light::Sun();
    return !sun || std::max({sun->color.r, sun->color.g, sun->color.b}) * sun->intensity < 0.5f;
}

void Headlights::Start() {
    on_ = Dark();
    if (!on_) return;
    // The lamps' own mesh tells where they sit: at its front, a little in from its sides.
    Transform* lamps = transform()->Find("Details/Headlights");
    const auto* drawn = lamps ? lamps->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!drawn || !drawn->mesh) return;
    const Bounds b = drawn->mesh->bounds;
    for (const float side : {-1.f, 1.f}) {
        GameObject* g = GameObject::Create(side < 0 ? "HeadlightLeft" : "HeadlightRight", lamps);
        g->transform()->SetLocalPosition({b.center.x + side * b.extents.x * 0.75f, b.center.y, b.max().z});
        g->transform()->SetLocalEulerAngles({kDip, 0, 0});
        auto* light = g->AddComponent<Light>();
        light->type = LightType::Spot;
        light->color = {1, 0.93f, 0.8f, 1};
        light->intensity = kIntensity;
        light->range = kRange;
        light->spotAngle = kConeDegrees;
    }
}

void Headlights::VisitFields(FieldVisitor& v) const { v.Field("on", on_); }

}  // namespace tv::cars
