/*
 * Builds the collectable star and registers it during static initialisation. The visible shape is
 * a raised child, while the trigger and the StarCollect component share the root.
 */
#include "content/prefabs/star/StarPrefab.h"

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/StarCollect.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tv {
namespace {

constexpr float kOuterRadius = 0.7f, kInnerRadius = 0.3f, kThickness = 0.22f;
// The star floats at eye height of a car driver, so it shows over the bonnet.
constexpr float kHeight = 1.3f;
// Generous, so driving past at speed still collects it.
constexpr float kReach = 1.6f;

// Ten points, 36 degrees apart, alternate between the outer and inner radius. Point 0 lies at 90
// degrees, (0, 0.7), so a tip points straight up; point 1 follows at 126 degrees on radius 0.3.
std::shared_ptr<Mesh> StarMesh() {
    std::vector<Vector2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
        const float r = i % 2 == 0 ? kOuterRadius : kInnerRadius;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return MeshBuilders::Extrude(outline, kThickness, Color{1, 0.82f, 0.15f, 1});
}

void BuildStar(GameObject& root) {
    GameObject* shape = GameObject::Create("StarShape", root.transform());
    shape->transform()->SetLocalPosition({0, kHeight, 0});
    shape->AddComponent<MeshRenderer>(StarMesh(),
                                      std::make_shared<Material>("Emissive", Color{1, 0.85f, 0.2f, 1}));
    auto* reach = root.AddComponent<SphereCollider>();
    reach->SetTrigger(true);
    // The collider is on the root, so its centre has to be lifted by the same height as the shape.
    // It then spans from 1.3 - 1.6 = -0.3 to 2.9 in y, reaching down past the spawn point.
    reach->SetCenter({0, kHeight, 0});
    reach->SetRadius(kReach);
    root.AddComponent<StarCollect>()->collectSound = Resources::Load<AudioClip>(Sounds::kCollect);
}

const bool registered = [] {
    Resources::RegisterPrefab(StarPrefab());
    return true;
}();

}  // namespace

// The local static is constructed on first use, so the initialiser above can call this safely at
// start-up.
const Prefab& StarPrefab() {
    static const Prefab prefab{kStarPrefab, BuildStar};
    return prefab;
}

}  // namespace tv
