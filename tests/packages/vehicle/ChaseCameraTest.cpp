#include "engine/physics/BoxCollider.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv {
namespace {

class ChaseCameraTest : public test::VehicleTest {
protected:
    ChaseCameraTest() {
        car = BuildBoxCar("Car", {0, 0.05f, 0});
        chase = ChaseCamera::Build();
        camera = chase->cameraTransform();
        chase->SetPlayerCar(car->gameObject());
        Run(1);
    }
    float Height() const { return camera->position().y - car->transform()->position().y; }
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
    wall->transform()->SetPosition({0, 2, -4});
    wall->AddComponent<BoxCollider>()->SetSize({20, 6, 0.5f});
    Run(0.1f);
    EXPECT_LT(Behind(), 3.75f);
    EXPECT_GT(Behind(), 0.3f);
}

TEST_F(ChaseCameraTest, SwitchedOffItLeavesTheCameraAndWithoutACarDoesNothing) {
    const Vector3 was = camera->position();
    chase->SetEnabled(false);
    car->transform()->SetPosition({10, 0.05f, 10});
    Run(0.2f);
    EXPECT_LT(Distance(camera->position(), was), 1e-4f);
    chase->SetEnabled(true);
    chase->SetPlayerCar(nullptr);
    Run(0.2f);
    EXPECT_LT(Distance(camera->position(), was), 1e-4f);
}

}  // namespace
}  // namespace tv
