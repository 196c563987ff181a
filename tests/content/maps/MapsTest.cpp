// The six maps loaded headless: each world is big enough, its car spawn and star points stand
// on solid ground, its water lies inside the terrain below the shore, and the walking surface
// is built. The cities hold "Buildings"; the night city draws them with "Buildings_Night".
#include "../../game/GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <string>
#include <vector>

namespace tv::test {
namespace {

struct MapCase {
    const char* scene;
    bool hasBuildings;
    bool night;
};

constexpr std::array<MapCase, 6> kMaps{{{"City", true, false},
                                        {"City_Night", true, true},
                                        {"Desert", false, false},
                                        {"Desert2", false, false},
                                        {"Forest", false, false},
                                        {"SnowyMountains", false, false}}};

// Star spawn points each group needs: the normal and night modes, the surf mode, the portal mode.
constexpr std::array<int, 3> kMinStars{3, 2, 7};

class Maps : public GameTest, public ::testing::WithParamInterface<MapCase> {
protected:
    // Built but not started: the star spawner uses up its spawn points when it starts.
    void SetUp() override {
        Log::Clear();
        ASSERT_TRUE(app_->engine().LoadSceneNow(GetParam().scene));
    }

    // The static world (not a car, not a trigger) lies within a few metres under the point.
    static bool OnSolidGround(const Vector3& p) {
        for (const RaycastHit& hit : Physics::RaycastAll(p + Vector3{0, 3, 0}, Vec3::down, 8))
            if (!hit.collider->isTrigger() && !hit.rigidbody) return true;
        return false;
    }

    // The drawn terrain's extent on the ground.
    static Bounds Land() { return GameObject::Find("Terrain")->GetComponent<MeshRenderer>()->worldBounds(); }
};

TEST_P(Maps, TerrainSpansAtLeast600Metres) {
    ASSERT_TRUE(GameObject::Find("Terrain"));
    const Bounds b = Land();
    EXPECT_GE(b.extents.x * 2, 600);
    EXPECT_GE(b.extents.z * 2, 600);
    // Solid out to its corners.
    for (const float x : {b.min().x + 1, b.max().x - 1})
        for (const float z : {b.min().z + 1, b.max().z - 1}) {
            const auto hit = Physics::Raycast({x, b.max().y + 10, z}, Vec3::down, b.extents.y * 2 + 20);
            ASSERT_TRUE(hit) << x << ", " << z;
            EXPECT_TRUE(hit->collider->GetComponent<TerrainCollider>()) << x << ", " << z;
        }
}

TEST_P(Maps, CarSpawnAndStarPointsStandOnTheGround) {
    GameObject* spawn = GameObject::Find("CarSpawn");
    ASSERT_TRUE(spawn);
    EXPECT_TRUE(OnSolidGround(spawn->transform()->position()));
    GameObject* points = GameObject::Find("StarTransforms");
    ASSERT_TRUE(points);
    ASSERT_EQ(points->transform()->childCount(), 3);
    for (int g = 0; g < 3; ++g) {
        Transform* group = points->transform()->GetChild(g);
        EXPECT_GE(group->childCount(), kMinStars[static_cast<size_t>(g)]) << "group " << g;
        for (int i = 0; i < group->childCount(); ++i)
            EXPECT_TRUE(OnSolidGround(group->GetChild(i)->position())) << "group " << g << " point " << i;
    }
}

TEST_P(Maps, TheCarSettlesOnTheRoadWhereItSpawns) {
    GameObject* spawn = GameObject::Find("CarSpawn");
    ASSERT_TRUE(spawn);
    const Vector3 at = spawn->transform()->position();
    Frames(120);
    GameObject* car = GameObject::FindWithTag("PlayerCar");
    ASSERT_TRUE(car);
    const Vector3 now = car->transform()->position();
    EXPECT_NEAR(now.y, at.y, 1.f);
    EXPECT_LT(glm::length(Vector2{now.x - at.x, now.z - at.z}), 1.f);
}

TEST_P(Maps, WaterLiesInsideTheTerrainBelowItsShore) {
    GameObject* water = GameObject::FindAny("Water");
    ASSERT_TRUE(water);
    const Vector3 c = water->transform()->position();
    const Vector3 size = water->GetComponent<BoxCollider>()->size();
    auto* terrain = GameObject::Find("TerrainCollider")->GetComponent<TerrainCollider>();
    const Bounds land = Land();
    EXPECT_GE(c.x - size.x / 2, land.min().x);
    EXPECT_LE(c.x + size.x / 2, land.max().x);
    EXPECT_GE(c.z - size.z / 2, land.min().z);
    EXPECT_LE(c.z + size.z / 2, land.max().z);
    // The middle of the lake is deeper than the water; the ground just past its sides is not.
    const Vector3 origin = terrain->transform()->position();
    auto ground = [&](float x, float z) { return terrain->HeightAt(x - origin.x, z - origin.z); };
    EXPECT_LT(ground(c.x, c.z), c.y - 1);
    const float hx = size.x / 2 + 3, hz = size.z / 2 + 3;
    for (const Vector2 side : {Vector2{-hx, 0}, Vector2{hx, 0}, Vector2{0, -hz}, Vector2{0, hz}})
        EXPECT_GT(ground(c.x + side.x, c.z + side.y), c.y)
            << "beside the water at " << side.x << ", " << side.y;
}

TEST_P(Maps, NoRoadRunsOverAnOpenGround) {
    for (const std::string& line : Log::Lines())
        EXPECT_EQ(line.find("crosses the open ground"), std::string::npos) << line;
}

TEST_P(Maps, TheCharacterCanWalkFromTheCarToTheStars) {
    GameObject* spawn = GameObject::Find("CarSpawn");
    GameObject* points = GameObject::Find("StarTransforms");
    ASSERT_TRUE(spawn && points);
    // A step beside the car's door, where the character leaves it.
    const Vector3 from = spawn->transform()->position() + Vector3{-2.5f, 0, 0};
    std::vector<Vector3> stars;
    Transform* group = points->transform()->GetChild(0);
    for (int i = 0; i < group->childCount(); ++i) stars.push_back(group->GetChild(i)->position());
    Frames(1);  // the walking surface builds as the scene starts
    ASSERT_TRUE(NavigationSystem::SamplePosition(from, 2).has_value());
    for (const Vector3& to : stars) {
        const NavPath path = NavigationSystem::CalculatePath(from, to);
        EXPECT_EQ(path.status, NavPathStatus::Complete)
            << "to " << to.x << ", " << to.y << ", " << to.z << ", stopping at " << path.corners.back().x
            << ", " << path.corners.back().y << ", " << path.corners.back().z;
    }
}

TEST_P(Maps, CitiesHaveTheirBuildings) {
    GameObject* buildings = GameObject::Find("Buildings");
    ASSERT_EQ(buildings != nullptr, GetParam().hasBuildings);
    if (!buildings) return;
    auto* renderer = buildings->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh);
    EXPECT_GT(renderer->mesh->vertexCount(), 0);
    const auto night = Resources::Load<Material>("Buildings_Night");
    ASSERT_TRUE(night);
    EXPECT_EQ(renderer->materials.front() == night, GetParam().night);
}

// The drawn terrain lets go of its vertices once uploaded; the meshes the physics reads (its
// rays, the shapes made again) keep theirs, so no collider holds a drawn batch.
TEST_P(Maps, CollidersKeepMeshesOfTheirOwnWhenTheDrawnBatchesLetGo) {
    EXPECT_FALSE(GameObject::Find("Terrain")->GetComponent<MeshRenderer>()->mesh->readable);
    for (const MeshCollider* c : GameObject::FindObjectsOfType<MeshCollider>())
        EXPECT_TRUE(!c->sharedMesh() || c->sharedMesh()->readable) << c->gameObject()->name;
}

INSTANTIATE_TEST_SUITE_P(SixMaps, Maps, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace tv::test
