/*
 * Checks where the chase camera settles around a box car that stands still at the origin. The
 * fixture builds the car and the camera rig, joins them and lets them run, so a test starts from a
 * settled view. A test then changes a setting, an obstacle or the car, runs some frames and
 * measures the camera through Height() and Behind(). Obstacles are removed before the next check,
 * because one left behind would change the view.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilders.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv {
namespace {

class ChaseCameraTest : public test::VehicleTest {
protected:
    // The car is handed to the camera before the run, which gives the camera time to reach its
    // place; the tests compare with tolerances as small as 0.05.
    ChaseCameraTest() {
        car = BuildBoxCar("Car", {0, 0.05f, 0});
        chase = ChaseCamera::Build();
        camera = chase->cameraTransform();
        chase->SetPlayerCar(car->gameObject());
        Run(1);
    }
    float Height() const { return camera->position().y - car->transform()->position().y; }
    // Measured along the car's own z axis, so it holds for a turned car too. Positive is behind
    // the car's origin, negative ahead of it.
    float Behind() const { return -car->transform()->InverseTransformPoint(camera->position()).z; }

    CarController* car = nullptr;
    ChaseCamera* chase = nullptr;
    Transform* camera = nullptr;
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveAndLooksAtTheCar) {
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject()->Path(), "ChaseCamera/Pivot/Main Camera");
    EXPECT_EQ(camera->gameObject()->tag, "MainCamera");
    EXPECT_NEAR(Height(), chase->TPSHeight, 0.05f);
    EXPECT_NEAR(Behind(), chase->TPSDistance, 0.05f);
    // The aim point is lookHeight above the car's origin. A dot product above 0.999 allows an
    // error of about 2.5 degrees.
    const Vector3 toCar =
        Normalized(car->transform()->position() + Vec3::up * chase->lookHeight - camera->position());
    EXPECT_GT(glm::dot(camera->forward(), toCar), 0.999f);
}

TEST_F(ChaseCameraTest, HeightCanBeSetAndRestored) {
    const float old = chase->TPSHeight;
    chase->TPSHeight = 4.6f;
    Run(0.1f);
    EXPECT_NEAR(Height(), 4.6f, 0.05f);
    chase->TPSHeight = old;
    Run(0.1f);
    EXPECT_NEAR(Height(), old, 0.05f);
}

TEST_F(ChaseCameraTest, StaysInFrontOfAWallBehindTheCar) {
    GameObject* wall = GameObject::Create("Wall");
    // The wall is 0.5 deep and centred at z -4, so its near face is at -4 + 0.25 = -3.75. That is
    // the 3.75 the camera has to stay within.
    wall->transform()->SetPosition({0, 2, -4});
    wall->AddComponent<BoxCollider>()->SetSize({20, 6, 0.5f});
    Run(0.1f);
    EXPECT_LT(Behind(), 3.75f);
    EXPECT_GT(Behind(), 0.3f);
}

TEST_F(ChaseCameraTest, LooksPastPolesAndRisesOverTheRoofAgainstAWall) {
    // A lamp post and a sign right in the line of sight leave the camera where it was.
    for (Vector3 size : {Vector3{0.2f, 8, 0.2f}, Vector3{1.2f, 0.8f, 0.06f}}) {
        GameObject* prop = GameObject::Create("Prop");
        prop->transform()->SetPosition({0, 2.3f, -3.5f});
        prop->AddComponent<BoxCollider>()->SetSize(size);
        Run(0.1f);
        EXPECT_NEAR(Behind(), chase->TPSDistance, 0.05f) << size.x;
        EXPECT_FALSE(chase->overRoofNow());
        // Without this the first pole would still stand there while the second, wider shape is
        // tested.
        Destroy(prop);
    }
    // A row of lamp posts built as one mesh, as the maps batch them, and a building mesh.
    GameObject* lamps = GameObject::Create("StreetLamps");
    lamps->transform()->SetPosition({0, 2.3f, -3.5f});
    lamps->AddComponent<MeshCollider>()->SetSharedMesh(MeshBuilders::Box({0.2f, 8, 0.2f}));
    Run(0.1f);
    EXPECT_NEAR(Behind(), chase->TPSDistance, 0.05f);
    Destroy(lamps);
    GameObject* block = GameObject::Create("Block");
    // Centred at -8 and 8 deep, the block has its near face at z -4, so a distance under 3.75
    // leaves at least 0.25 to it.
    block->transform()->SetPosition({0, 5, -8});
    block->AddComponent<MeshCollider>()->SetSharedMesh(MeshBuilders::Box({30, 10, 8}));
    Run(0.1f);
    EXPECT_LT(Behind(), 3.75f) << "a building mesh stops it";
    EXPECT_FALSE(chase->overRoofNow());
    Destroy(block);
    // The car backed against a building: no room behind it, so over the roof, looking ahead.
    GameObject* wall = GameObject::Create("Building");
    // The centre is half the depth of 4 behind the wanted face, which puts the near face at z
    // -2.2, the limit used below.
    wall->transform()->SetPosition({0, 5, -2.2f - 2});
    wall->AddComponent<BoxCollider>()->SetSize({30, 10, 4});
    Run(0.1f);
    EXPECT_TRUE(chase->overRoofNow());
    EXPECT_FALSE(chase->insideCar());
    EXPECT_GT(Height(), 1.2f) << "above the roof";
    // Negating Behind() gives the camera's z in car space, to compare with the wall's face at
    // -2.2.
    EXPECT_GT(-Behind(), -2.2f) << "not in the wall";
    EXPECT_GT(glm::dot(camera->forward(), car->transform()->forward()), 0.3f) << "looks down past the bonnet";
    EXPECT_LT(camera->forward().y, 0);
    // Pulled away from it, the camera goes back behind.
    Destroy(wall);
    Run(0.1f);
    EXPECT_FALSE(chase->overRoofNow());
    EXPECT_NEAR(Behind(), chase->TPSDistance, 0.05f);
}

TEST_F(ChaseCameraTest, AWallComingCloserLiftsTheCameraSmoothlyAndNeverIntoTheCarOrTheWall) {
    GameObject* wall = GameObject::Create("Building");
    wall->AddComponent<BoxCollider>()->SetSize({30, 10, 4});
    float lastHeight = 0;
    // The wall's face advances 0.1 per frame of 1/60 s, about 6 units a second, from well behind
    // the car up to -2.2. The checks run after each frame, so a single bad frame on the way fails.
    for (float front = -6; front <= -2.2f; front += 0.1f) {
        wall->transform()->SetPosition({0, 5, front - 2});
        Run(1.f / 60);
        SCOPED_TRACE(front);
        EXPECT_FALSE(chase->insideCar());
        EXPECT_GT(camera->position().z, front) << "in front of the wall";
        // On the first pass lastHeight is still 0 and the loose limit of 10 lets the starting
        // height through. After that the height may change by less than 0.4 per frame.
        EXPECT_LT(std::fabs(Height() - lastHeight), lastHeight > 0 ? 0.4f : 10.f) << "no jump";
        lastHeight = Height();
    }
    EXPECT_TRUE(chase->overRoofNow());
}

TEST_F(ChaseCameraTest, SwitchedOffItLeavesTheCameraAndWithoutACarDoesNothing) {
    const Vector3 was = camera->position();
    chase->SetEnabled(false);
    car->transform()->SetPosition({10, 0.05f, 10});
    Run(0.2f);
    EXPECT_LT(Distance(camera->position(), was), 1e-4f);
    chase->SetEnabled(true);
    // The car is cleared before the next run. Otherwise the camera, enabled again, would get
    // frames to follow the car to its new place at (10, 10).
    chase->SetPlayerCar(nullptr);
    Run(0.2f);
    EXPECT_LT(Distance(camera->position(), was), 1e-4f);
}

}  // namespace
}  // namespace tv
