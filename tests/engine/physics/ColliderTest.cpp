/*
 * Changes colliders while an engine runs and checks the outcome from outside, mostly by casting a
 * ray straight down and comparing the distance with one worked out by hand. The engine is a member
 * of the fixture, so each test starts with its own. Several tests query straight after a setter
 * without running a frame, so changes have to reach the queries at once. The later tests cover
 * refused values, the collection of static triangles and colliders that belong to a rigid body.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

namespace tv::test {
namespace {

using Colliders = PhysicsTest;

// A miss gives -1, which no hit distance can equal, so a table can list expected misses beside
// hits.
float DistanceDown(const Vector3& from) {
    auto hit = Physics::Raycast(from, Vec3::down);
    return hit ? hit->distance : -1;
}

TEST_F(Colliders, SphereRadiusChangesAtRunTime) {
    auto* s = Object("Ball", {0, 0, 0})->AddComponent<SphereCollider>();
    s->SetRadius(1);
    Frames(1);
    EXPECT_NEAR(DistanceDown({0, 5, 0}), 4, 1e-3f);
    // No frame runs before the next ray, so the new radius must count at once: the top rises to y
    // = 2 and 5 - 2 = 3.
    s->SetRadius(2);
    EXPECT_NEAR(DistanceDown({0, 5, 0}), 3, 1e-3f);
    s->SetRadius(-1);  // refused
    EXPECT_EQ(s->radius(), 2);
}

TEST_F(Colliders, ScaleAndCentreOfTheObjectApply) {
    BoxCollider* b = Box("Crate", {0, 0, 0}, {1, 1, 1});
    b->SetCenter({0, 1, 0});
    // The scale stretches the centre offset as well as the size: 1 × 2 = 2 m up, and 0.5 × 2 = 1 m
    // of half height.
    b->transform()->SetLocalScale({1, 2, 1});
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 10 - 3, 1e-3f);  // centre 2 m up, 1 m half height
    const Bounds box = b->bounds();
    EXPECT_NEAR(glm::distance(box.center, Vector3(0, 2, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(box.extents, Vector3(0.5f, 1, 0.5f)), 0, 0.05f);
}

TEST_F(Colliders, CapsuleLiesAlongItsDirection) {
    auto* c = Object("Log", {0, 0, 0})->AddComponent<CapsuleCollider>();
    c->SetRadius(0.5f);
    c->SetHeight(4);
    // The height includes the caps, so the straight part ends 2 - 0.5 = 1.5 m from the middle. The
    // x probe at 1.4 still meets the full radius; the z probe at 1.8 lands 0.3 m out on a cap,
    // where the surface is sqrt(0.25 - 0.09) = 0.4 high.
    struct Case {
        CapsuleCollider::Direction axis;
        Vector3 probe;
        float distance;  // straight down from 10 m
    } cases[] = {{CapsuleCollider::X, {1.4f, 10, 0}, 10 - 0.5f},
                 {CapsuleCollider::Y, {0, 10, 0}, 10 - 2},
                 {CapsuleCollider::Z, {0, 10, 1.8f}, 10 - 0.4f},
                 {CapsuleCollider::Y, {1.8f, 10, 0}, -1}};
    for (const auto& k : cases) {
        c->SetDirection(k.axis);
        EXPECT_NEAR(DistanceDown(k.probe), k.distance, 0.02f) << k.axis;
    }
}

TEST_F(Colliders, TerrainSurfaceMatchesItsHeights) {
    auto* t = Object("Hills", {-10, 0, -10})->AddComponent<TerrainCollider>();
    // 3 x 3 samples over 20 x 20 m: a ridge along x through the middle row.
    ASSERT_TRUE(t->SetHeights(3, 3, {0, 0, 0, 2, 4, 2, 0, 0, 0}, 20, 20));
    struct Case {
        float x, z;  // world
    } cases[] = {{0, 0}, {-10, 0}, {-5, 0}, {5, -5}, {-3, 4}, {7, 2}, {9.9f, 9.9f}};
    for (const auto& c : cases) {
        // HeightAt counts from the field's corner, hence the + 10. It must split a cell along the
        // same diagonal as the collision shape: at (-3, 4) the corners are 2, 4, 0 and 0, and one
        // diagonal gives 1.8, the other 2.4.
        const float h = t->HeightAt(c.x + 10, c.z + 10);
        EXPECT_NEAR(DistanceDown({c.x, 10, c.z}), 10 - h, 0.02f) << c.x << "," << c.z;
    }
    EXPECT_NEAR(t->HeightAt(10, 10), 4, 1e-5f);
    EXPECT_NEAR(t->HeightAt(-100, 10), 2, 1e-5f);  // clamped to the field
}

TEST_F(Colliders, NonsenseValuesAreRefusedAndNothingBreaks) {
    BoxCollider* b = Box("Crate", {0, 0, 0}, {1, 1, 1});
    b->SetSize({NAN, 1, 1});
    b->SetCenter({0, INFINITY, 0});
    EXPECT_EQ(b->size(), Vector3(1));
    EXPECT_EQ(b->center(), Vector3(0));
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, NAN, 0}, {0, 1, 0}};
    mesh->subMeshes = {{0, 1, 2}};
    Object("Broken", {0, 0, 5})->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    Frames(2);
    ball->transform()->SetPosition({NAN, 0, 0});
    // The crate keeps this position to the end, while the ball gets a finite one back; the ray
    // must still find the ball.
    b->transform()->SetPosition({0, NAN, 0});
    Frames(2);
    ball->transform()->SetPosition({0, 5, 0});
    Frames(2);
    EXPECT_TRUE(std::isfinite(ball->transform()->position().y));
    auto hit = Physics::Raycast({0, 20, 0}, Vec3::down, Physics::Infinity, Physics::AllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Ball");
}

TEST_F(Colliders, TerrainRefusesBadHeights) {
    auto* t = Object("Hills", {0, 0, 0})->AddComponent<TerrainCollider>();
    // In turn: one sample in a direction, three heights where four are needed, a NaN height, and a
    // zero width. A refusal leaves no partial field behind, so the ray finds nothing.
    EXPECT_FALSE(t->SetHeights(1, 3, {0, 0, 0}, 10, 10));
    EXPECT_FALSE(t->SetHeights(2, 2, {0, 0, 0}, 10, 10));
    EXPECT_FALSE(t->SetHeights(2, 2, {0, 0, NAN, 0}, 10, 10));
    EXPECT_FALSE(t->SetHeights(2, 2, {0, 0, 0, 0}, 0, 10));
    EXPECT_EQ(t->columns(), 0);
    EXPECT_FALSE(Physics::Raycast({5, 10, 5}, Vec3::down));
}

TEST_F(Colliders, StaticTrianglesSkipTriggersAndMovingBodies) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    Box("Zone", {0, 3, 0}, {2, 2, 2}, true);
    Ball("Ball", {0, 5, 0});
    Box("Parked", {3, 1, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>()->SetKinematic(true);
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    Collider::CollectStaticTriangles(vertices, indices);
    // A box gives 12 triangles of 3 indices, and the kinematic one counts as static. The highest
    // vertex confirms the choice: the parked box ends at 1.5, while the zone would reach 4 and the
    // ball 5.5.
    EXPECT_EQ(indices.size(), 2u * 12 * 3);  // the floor's and the parked box's
    float top = -1;
    for (const Vector3& v : vertices) top = std::max(top, v.y);
    EXPECT_NEAR(top, 1.5f, 1e-4f);
}

TEST_F(Colliders, ChangingABodyInsideATriggerDoesNotEnterAgain) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true)->gameObject()->AddComponent<Listener>();
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    Frames(2);
    ball->SetKinematic(true);
    Frames(2);
    ball->SetMass(5);
    ball->SetKinematic(false);
    Frames(2);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball"}));
}

TEST_F(Colliders, ColliderMovedUnderABodyMovesWithIt) {
    GameObject* cart = Object("Cart", {0, 5, 0});
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    cart->AddComponent<SphereCollider>();
    BoxCollider* load = Box("Load", {3, 5, 0}, {1, 1, 1});
    // For one frame the load is a static collider of its own, so parenting it must hand its shape
    // over to the cart's body.
    Frames(1);
    load->transform()->SetParent(cart->transform());
    body->SetVelocity({0, -1, 0});
    Frames(50);
    EXPECT_NEAR(load->transform()->position().y, 4, 0.01f);
    auto hit = Physics::Raycast({3, 10, 0}, Vec3::down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_NEAR(hit->point.y, 4.5f, 0.01f);
}

}  // namespace
}  // namespace tv::test
