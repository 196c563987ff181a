#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "game/paint/PaintCar.h"

namespace tv::test {
namespace {

class PaintCarTest : public GameTest {
protected:
    PaintCarTest() {
        auto* screen = GameObject::Create("PaintScreen");
        paint = screen->AddComponent<PaintCar>();
        pivot = GameObject::Create("CarCameraPivot");
        main = GameObject::Create("Main Camera");
        paint->CarCameraPivot = pivot;
        paint->MainCamera = main;
        pivot->SetActive(false);
        car = GameObject::Create("Camaro_withDoor");
        car->transform()->SetPosition({4, 0, -2});
    }
    PaintCar* paint;
    GameObject *pivot, *main, *car;
};

TEST_F(PaintCarTest, ViewingACarMovesTheRigThereAndHidesTheGarageCamera) {
    paint->ChangeCamera(false, car);
    EXPECT_TRUE(pivot->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    EXPECT_EQ(pivot->transform()->position(), Vector3(4, 0, -2));

    paint->ChangeCamera(true, car);
    EXPECT_FALSE(pivot->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_EQ(pivot->transform()->position(), Vector3(4, 0, -2));  // the way back leaves the rig
}

TEST_F(PaintCarTest, MissingCamerasAreLeftAlone) {
    paint->MainCamera = nullptr;
    Destroy(pivot);
    Frames(1);
    paint->ChangeCamera(false, car);
    paint->ChangeCamera(true, nullptr);
    EXPECT_TRUE(main->activeSelf());
}

}  // namespace
}  // namespace tv::test
