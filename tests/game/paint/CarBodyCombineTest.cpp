/*
 * Builds a small car body under a scaled, moved and turned root, lets CarBodyCombine merge it and
 * compares the result with the parts' former place. The merged mesh holds vertices at world size,
 * so the body's own scale has to cancel the root's. Vertex count, remaining children, world bounds
 * and a ray against the new collider are then checked.
 */
#include "game/paint/CarBodyCombine.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

namespace tv::test {
namespace {

class CarBodyCombineTest : public GameTest {};

TEST_F(CarBodyCombineTest, TheActivePartsBecomeOneMeshAtUnchangedSizeWithACollider) {
    GameObject* root = GameObject::Create("Camaro_withDoor");
    // A scale other than 1 is what makes a size error visible.
    root->transform()->SetLocalScale(Vector3{2});
    root->transform()->SetPosition({5, 0, 1});
    root->transform()->SetEulerAngles({0, 90, 0});
    GameObject* body = GameObject::Create("Body", root->transform());
    body->AddComponent<MeshRenderer>(MeshBuilders::Box({1, 1, 1}), std::make_shared<Material>("Lit"));
    GameObject* bonnet = GameObject::Create("Bonnet", body->transform());
    bonnet->transform()->SetLocalPosition({0, 0, 1});
    bonnet->AddComponent<MeshRenderer>(MeshBuilders::Box({1, 1, 1}), nullptr);
    GameObject* spoiler = GameObject::Create("Spoiler", body->transform());
    // Larger than the other parts, so merging it by mistake would change the bounds as well as the
    // vertex count.
    spoiler->AddComponent<MeshRenderer>(MeshBuilders::Box({3, 3, 3}), nullptr);
    spoiler->SetActive(false);
    // Has no mesh, so it must survive as a child while the bonnet and the spoiler go.
    GameObject::Create("Reflection Probe", body->transform());
    const size_t boxVertices = MeshBuilders::Box({1, 1, 1})->positions.size();

    body->AddComponent<CarBodyCombine>();
    Frames(2);

    const auto* r = body->GetComponent<MeshRenderer>();
    ASSERT_EQ(r->mesh->positions.size(), 2 * boxVertices);  // the inactive spoiler is left out
    ASSERT_EQ(body->transform()->childCount(), 1);
    EXPECT_EQ(body->transform()->GetChild(0)->name(), "Reflection Probe");
    // 2 × 0.5 = 1: the body ends up unscaled in the world.
    EXPECT_EQ(body->transform()->localScale(), Vector3(0.5f));
    // The merged bonnet is where it was, 1 unit ahead of the body: 2 m in the world at the root's
    // scale, along the car, which is turned onto world x.
    const Bounds world = r->worldBounds();
    // Along the car the boxes reach from -0.5 to 1.5: centre 0.5, half length 1. Doubled and moved
    // by the root's x of 5, that is centre 6 and half length 2.
    EXPECT_NEAR(world.extents.x, 2.f, 1e-3f);
    EXPECT_NEAR(world.center.x, 6.f, 1e-3f);
    EXPECT_NEAR(world.extents.y, 1.f, 1e-3f);
    auto* collider = body->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->sharedMesh(), r->mesh);
    const auto hit = Physics::Raycast({5, 0, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
}

}  // namespace
}  // namespace tv::test
