#include "content/prefabs/cars/Headlights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/ModeManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv::cars {
namespace {

// The beam a lamp throws into the night air: a cone along the light's forward axis, faint at the
// lamp and fading to nothing towards its far end, narrower than the lit cone.
std::shared_ptr<Mesh> BeamMesh() {
    static const std::shared_ptr<Mesh> beam = [] {
        constexpr int kSides = 16;
        constexpr float kLength = 11, kNear = 0.09f;
        const float far = kLength * std::tan(glm::radians(Headlights::kConeDegrees / 2)) * 0.75f;
        auto m = std::make_shared<Mesh>();
        m->name = "HeadlightBeam";
        m->subMeshes.emplace_back();
        for (int i = 0; i < kSides; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
            const Vector3 round{std::cos(a), std::sin(a), 0};
            for (const bool end : {false, true}) {
                m->positions.push_back(end ? round * far + Vector3{0, 0, kLength} : round * kNear);
                m->normals.push_back(round);
                m->uvs.push_back({0, 0});
                m->colors.push_back({1, 0.95f, 0.82f, end ? 0.f : 0.16f});
            }
            const auto k = static_cast<uint32_t>(2 * i), next = static_cast<uint32_t>(2 * ((i + 1) % kSides));
            m->subMeshes[0].insert(m->subMeshes[0].end(), {k, k + 1, next + 1, k, next + 1, next});
        }
        m->RecalculateBounds();
        return m;
    }();
    return beam;
}

// The car is built with its lamps glowing ("Emissive"); lamps that are off are lit like the body.
void Dim(Transform* lamps) {
    auto* drawn = lamps ? lamps->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (drawn) drawn->SetMaterial(std::make_shared<Material>("Lit"));
}

}  // namespace

bool Headlights::Dark() {
    const tv::Light* sun = tv::Light::Sun();
    return !sun || std::max({sun->color.r, sun->color.g, sun->color.b}) * sun->intensity < 0.5f;
}

bool Headlights::Shine(bool playerCar) {
    return ModeManager::usingMode.get() == "Night" || (playerCar && Dark());
}

void Headlights::Start() {
    on_ = Shine(gameObject()->CompareTag("PlayerCar"));
    if (on_) {
        SwitchOn();
    } else {
        Dim(transform()->Find("Details/Headlights"));
        Dim(transform()->Find("Details/Taillights"));
    }
}

void Headlights::SwitchOn() {
    // The lamps' own mesh tells where they sit: at its front, a little in from its sides.
    Transform* lamps = transform()->Find("Details/Headlights");
    const auto* drawn = lamps ? lamps->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!drawn || !drawn->mesh) return;
    const Bounds b = drawn->mesh->bounds;
    auto air = std::make_shared<Material>("UnlitTransparent");
    for (const float side : {-1.f, 1.f}) {
        GameObject* g = GameObject::Create(side < 0 ? "HeadlightLeft" : "HeadlightRight", lamps);
        g->transform()->SetLocalPosition({b.center.x + side * b.extents.x * 0.75f, b.center.y, b.max().z});
        g->transform()->SetLocalEulerAngles({kDip, 0, 0});
        auto* light = g->AddComponent<tv::Light>();
        light->type = LightType::Spot;
        light->color = {1, 0.93f, 0.8f, 1};
        light->intensity = kIntensity;
        light->range = kRange;
        light->spotAngle = kConeDegrees;
        auto* beam = g->AddComponent<MeshRenderer>(BeamMesh(), air);
        beam->castShadows = false;
        beam->twoSided = true;
    }
}

void Headlights::VisitFields(FieldVisitor& v) const { v.Field("on", on_); }

}  // namespace tv::cars
