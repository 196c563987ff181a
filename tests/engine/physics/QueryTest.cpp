/*
 * Places boxes, meshes and bodies at known spots and checks what rays, capsule checks and overlap
 * queries report about them. Most tests never run a frame, so a query has to see objects, layers
 * and transforms as they were set just before it. Expected distances follow from the box sizes: a
 * 2 m box centred at z = 5 has its near face at 4. Quad and Cube build the meshes for the texture
 * coordinate tests, where the coordinate at the hit point shows which triangle was met and where.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace tv::test {
namespace {

using Queries = PhysicsTest;

TEST_F(Queries, RayHitsTheNearestSolidWithPointNormalAndDistance) {
    Box("Near", {0, 0, 5}, {2, 2, 2});
    Box("Far", {0, 0, 10}, {2, 2, 2});
    // The direction has length 2, yet the distance must come out as 4 m: it is measured in world
    // units, not in multiples of the direction.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Near");
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, Vector3(0, 0, 4)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, Vector3(0, 0, -1)), 0, 1e-3f);
    EXPECT_EQ(hit->transform, hit->collider->transform());
    // The box has no body, so rigidbody is null and the transform is the collider's own.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(Queries, RayMeetsATurnedBoxOnItsFaceAndPassesOutOfOneItStartsIn) {
    BoxCollider* turned = Box("Turned", {0, 0, 5}, {2, 2, 2});
    turned->transform()->SetEulerAngles({0, 45, 0});  // a corner points at the origin
    auto hit = Physics::Raycast({0.5f, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The corner lies half a diagonal, sqrt(2), in front of the centre, at z = 3.586. The faces
    // run back from it at 45 degrees, so a ray 0.5 m to the side travels 0.5 m further, to 4.086.
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.f) + 0.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, Normalized({1, 0, -1})), 0, 1e-3f);
    Box("Behind", {0, 0, 9}, {2, 2, 2});
    // The ray starts at the centre of the turned box, which must not count as a hit, so the box
    // behind it is the first.
    auto out = Physics::Raycast({0, 0, 5}, {0, 0, 1});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->collider->gameObject()->name, "Behind");
}

TEST_F(Queries, RayStopsShortOfMaxDistanceAndMissesWhenAimedAway) {
    Box("Wall", {0, 0, 5}, {2, 2, 2});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(Queries, BadRaysFindNothing) {
    Box("Wall", {0, 0, 5}, {2, 2, 2});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, NAN, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1));
}

TEST_F(Queries, RayIgnoresTriggersWhenAskedAndLayersOutsideTheMask) {
    Box("Zone", {0, 0, 3}, {2, 2, 2}, true);
    BoxCollider* hidden = Box("Hidden", {0, 0, 6}, {2, 2, 2});
    // The layer changes after the collider was made and no frame follows, so the queries have to
    // use the current layer.
    hidden->gameObject()->layer = 5;
    Box("Wall", {0, 0, 9}, {2, 2, 2});
    // The mask has one bit per layer, and what it or the trigger setting rules out must let the
    // ray through to the next box. With ~(1 << 5) and Ignore, the ray passes the zone as a trigger
    // and the hidden box by its layer, and ends at the wall. No object is on layer 7, so nullptr
    // stands for a miss.
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    } cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Collide, "Zone"},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "Hidden"},
        {~(1 << 5), QueryTriggerInteraction::Ignore, "Wall"},
        {1 << 5, QueryTriggerInteraction::Collide, "Hidden"},
        {1 << 7, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << "mask " << c.mask;
        EXPECT_EQ(hit->collider->gameObject()->name, c.expected) << "mask " << c.mask;
    }
}

TEST_F(Queries, RaycastAllReportsEveryColliderOnceNearestFirst) {
    // Made in the order far, near, middle, so an answer in creation order would fail.
    Box("C", {0, 0, 9}, {2, 2, 2});
    Box("A", {0, 0, 3}, {2, 2, 2});
    Box("B", {0, 0, 6}, {2, 2, 2});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "A");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "B");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "C");
}

TEST_F(Queries, RayOnABodyReportsTheBodyAndItsTransform) {
    GameObject* car = Object("Car", {0, 0, 5});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject* door = Object("Door", {0, 0, 5}, car->transform());
    door->AddComponent<BoxCollider>();
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The collider is the child's, but the body and the transform are those of the car above it,
    // so a caller that needs the part itself must go through the collider.
    EXPECT_EQ(hit->collider->gameObject(), door);
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_EQ(hit->transform, car->transform());
}

TEST_F(Queries, RaySeesAColliderMovedThisFrame) {
    BoxCollider* b = Box("Wall", {0, 0, 5}, {2, 2, 2});
    Frames(1);
    // The frame before has already placed the wall at 5, so this checks that an existing shape
    // moves; the near face goes to 8 - 1 = 7.
    b->transform()->SetPosition({0, 0, 8});
    Frames(1);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7, 1e-3f);
}

// A 2 m quad in the x-y plane facing -z, with texture coordinates (0,0) at (-1,-1) and (1,1)
// at (1,1), made of two triangles.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The winding sets the facing: for 0, 2, 1 the edges (2, 2, 0) × (2, 0, 0) give (0, 0, -4),
    // towards -z, so rays along +z meet the front.
    m->subMeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
}

TEST_F(Queries, MeshRayHitReportsTheInterpolatedTextureCoordinate) {
    GameObject* g = Object("Body", {0, 0, 5});
    g->transform()->SetLocalScale({2, 2, 2});
    g->AddComponent<MeshCollider>()->SetSharedMesh(Quad());
    // The scale makes the quad 4 m wide, so u = (x + 2) / 4 and v = (y + 2) / 4: x = -1.5 gives
    // 0.125, y = 1 gives 0.75.
    struct Case {
        Vector2 at;  // world x, y on the scaled quad
        Vector2 uv;
    } cases[] = {{{0, 0}, {0.5f, 0.5f}},
                 {{1, 1}, {0.75f, 0.75f}},
                 {{-1.5f, 1}, {0.125f, 0.75f}},
                 {{1.9f, -1.9f}, {0.975f, 0.025f}}};
    for (const auto& c : cases) {
        auto hit = Physics::Raycast({c.at.x, c.at.y, 0}, {0, 0, 1});
        ASSERT_TRUE(hit) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-3f) << c.at.x << "," << c.at.y;
    }
}

// A unit cube whose every face maps the whole texture, from the second sub-mesh (the first
// holds a triangle with a bad index that is skipped).
std::shared_ptr<Mesh> Cube() {
    auto m = std::make_shared<Mesh>();
    // Index 99 is past the 24 vertices added below. Skipping that triangle must not shift the
    // lookup of those in the second sub-mesh.
    m->subMeshes = {{0, 1, 99}, {}};
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // u has to be perpendicular to the normal, so the two y faces take x instead of y. With v
        // = n × u, u × v is n again, which makes the triangles below wind outwards.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        // Each face gets four vertices of its own, since a corner shared by three faces needs a
        // different texture coordinate on each.
        const int base = static_cast<int>(m->positions.size());
        for (int i = 0; i < 4; ++i) {
            // For i = 0 to 3 this gives (0, 0), (1, 0), (1, 1) and (0, 1), once around the face.
            const float a = i == 1 || i == 2 ? 1.f : 0.f, b = i >= 2 ? 1.f : 0.f;
            m->positions.push_back(n * 0.5f + u * (a - 0.5f) + v * (b - 0.5f));
            m->uvs.emplace_back(a, b);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) m->subMeshes[1].push_back(base + i);
    }
    return m;
}

TEST_F(Queries, MeshRayOnABoxReportsTheFacesCoordinates) {
    Object("Crate", {0, 0, 0})->AddComponent<MeshCollider>()->SetSharedMesh(Cube());
    // From -z towards the -z face: u runs along +y, v along n × u = (-z) × y = +x.
    auto front = Physics::Raycast({0.25f, 0.1f, -5}, {0, 0, 1});
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->distance, 4.5f, 1e-3f);
    // u = 0.1 + 0.5 = 0.6 from the height, v = 0.25 + 0.5 = 0.75 from x.
    EXPECT_NEAR(front->textureCoord.x, 0.6f, 1e-3f);
    EXPECT_NEAR(front->textureCoord.y, 0.75f, 1e-3f);
    // From above towards the +y face: u along +x, v along y × x = -z.
    auto top = Physics::Raycast({-0.3f, 5, 0.2f}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->textureCoord.x, 0.2f, 1e-3f);
    // v runs against z, so z = 0.2 gives 0.5 - 0.2 = 0.3.
    EXPECT_NEAR(top->textureCoord.y, 0.3f, 1e-3f);
}

TEST_F(Queries, MeshWithoutTextureCoordinatesReportsZero) {
    auto m = Quad();
    // The positions stay but have no matching coordinates, so the hit must report zero instead of
    // looking one up.
    m->uvs.clear();
    Object("Plain", {0, 0, 5})->AddComponent<MeshCollider>()->SetSharedMesh(m);
    auto hit = Physics::Raycast({0.5f, 0.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->textureCoord, Vector2(0));
}

TEST_F(Queries, EmptyMeshColliderIsNotInTheWay) {
    Object("Nothing", {0, 0, 5})->AddComponent<MeshCollider>()->SetSharedMesh(std::make_shared<Mesh>());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Queries, CapsuleOverlapsAWallOnlyWhenItReachesIt) {
    Box("Wall", {0, 1.5f, 1}, {4, 3, 0.2f});  // its near face at z = 0.9
    // The capsule reaches 0.2 m to either side along z and the wall fills 0.9 to 1.1. From 0.65 it
    // reaches 0.85 and stays clear, from 0.75 it reaches 0.95 and overlaps; at 1.35 it starts at
    // 1.15, past the far face.
    struct Case {
        float z;
        bool overlaps;
    } cases[] = {{0.5f, false}, {0.65f, false}, {0.75f, true}, {1.0f, true}, {1.35f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Physics::CheckCapsule({0, 0.2f, c.z}, {0, 0.85f, c.z}, 0.2f), c.overlaps) << "z " << c.z;
}

TEST_F(Queries, CapsuleOverlapHonoursLayersAndTriggers) {
    Box("Zone", {0, 0.5f, 0}, {2, 2, 2}, true);
    BoxCollider* wall = Box("Wall", {5, 0.5f, 0}, {2, 2, 2});
    wall->gameObject()->layer = 4;
    const Vector3 up(0, 0.5f, 0);
    EXPECT_TRUE(Physics::CheckCapsule(-up, up, 0.2f));
    EXPECT_FALSE(Physics::CheckCapsule(-up, up, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    const Vector3 at(5, 0, 0);
    // Mask 3 covers layers 0 and 1, so the wall on layer 4 is left out although the capsule stands
    // inside it.
    EXPECT_FALSE(Physics::CheckCapsule(at - up, at + up, 0.2f, 3, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::CheckCapsule(at - up, at + up, 0.2f, 1 << 4, QueryTriggerInteraction::Ignore));
}

TEST_F(Queries, OverlapSphereAndBoxListEachColliderOnce) {
    Box("A", {0, 0, 0}, {1, 1, 1});
    Box("B", {1.2f, 0, 0}, {1, 1, 1});
    Box("C", {10, 0, 0}, {1, 1, 1});
    GameObject* car = Object("Car", {-1.5f, 0, 0});
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    car->AddComponent<BoxCollider>();
    Object("Wheel", {-1.5f, -0.3f, 0.4f}, car->transform())->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name);
        // Sorting keeps the comparison independent of the order in which a query finds the
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0, 0}, 0.3f)), (std::vector<std::string>{"A", "B"}));
    // The sphere reaches x = -0.3, past A's side at -0.5. Car and Wheel belong to one body but are
    // listed as two colliders.
    EXPECT_EQ(names(Physics::OverlapSphere({-1.5f, 0, 0}, 1.2f)),
              (std::vector<std::string>{"A", "Car", "Wheel"}));
    EXPECT_EQ(names(Physics::OverlapBox({10, 0, 0}, {0.1f, 0.1f, 0.1f})), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(Physics::CheckSphere({10, 0.6f, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({10, 0.8f, 0}, 0.2f));
    // A box without thickness finds nothing, even at the centre of A.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {0, 1, 1}).empty());
}

TEST_F(Queries, NothingIsFoundWithoutAWorld) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1));
}

}  // namespace
}  // namespace tv::test
