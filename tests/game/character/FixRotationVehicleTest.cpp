/*
 * Checks FixRotationVehicle, which lifts the player's car when it lies on its side or roof. The
 * component looks at the roll at intervals, so the tests either run frames past a check or call
 * CheckRotation directly.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/character/FixRotationVehicle.h"

namespace tv::test {
namespace {

class FlipTest : public GameTest {
protected:
    GameObject* Car(float roll, const char* tag = "PlayerCar") {
        Engine::RegisterScene("FlipYard", [](Scene&) {});
        app_->engine().LoadSceneNow("FlipYard");
        GameObject* car = GameObject::Create("Car");
        car->tag = tag;
        car->transform()->SetPositionAndRotation({10, 0.5f, 20}, Euler(0, 30, roll));
        car->AddComponent<FixRotationVehicle>();
        return car;
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(FlipTest, ACarOnItsSideIsLiftedEveryCheck) {
    GameObject* car = Car(90);
    Run(0.05f);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 1e-4f);
    Run(0.1f);  // the first check at 0.1 s
    EXPECT_NEAR(car->transform()->position().y, 4.5f, 1e-4f);
    // Now 0.5 s have passed and a second lift has come: y went from 0.5 to 4.5 to 8.5, while x and
    // z gained 4 in all.
    Run(0.35f);
    const Vector3 p = car->transform()->position();
    EXPECT_NEAR(p.x, 14, 1e-4f);
    EXPECT_NEAR(p.y, 8.5f, 1e-4f);
    EXPECT_NEAR(p.z, 24, 1e-4f);
    EXPECT_NEAR(car->transform()->eulerAngles().z, 90, 1e-2f);  // the rotation is left alone
}

TEST_F(FlipTest, OnlyARollStrictlyBetween80And280Counts) {
    for (auto [roll, lifted] : {std::pair{79.f, false}, std::pair{80.5f, true}, std::pair{180.f, true},
                                std::pair{279.5f, true}, std::pair{281.f, false}, std::pair{0.f, false}}) {
        GameObject* car = Car(roll);
        car->GetComponent<FixRotationVehicle>()->CheckRotation();
        // The car starts at 0.5 and one lift takes it to 4.5, so a height of 1 tells the two
        // apart.
        EXPECT_EQ(car->transform()->position().y > 1, lifted) << roll;
    }
}

TEST_F(FlipTest, ACarThatIsNotThePlayersStaysDown) {
    GameObject* car = Car(90, "Untagged");
    Run(1);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tv::test
