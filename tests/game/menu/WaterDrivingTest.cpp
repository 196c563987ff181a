/*
 * Checks how a car's handling follows the ground under its wheels. The fixture lays out water and
 * shore, builds a tagged car and adds a WaterDriving object. Each WaterWheel keeps its own flag,
 * and WaterDriving turns the four into the static isCarinWater, swaps the car's assist strengths
 * and turns the wheel models into paddles. The tests teleport the car, let the physics settle for
 * some frames and then read the flags, the car's values and the models.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/menu/WaterDriving.h"
#include "game/menu/WaterWheel.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv::test {
namespace {

// Level ground, its top at y = 0: the object "Water" everywhere but the corner x > 0.3, z > 0.5,
// which is the shore. A car at the origin facing +z has only its front right wheel on the shore.
class WaterDrivingTest : public GameTest {
protected:
    WaterDrivingTest() {
        GameObject* water = GameObject::Create("Water");
        Box(*water, {-20, -20}, {0.3f, 20});
        Box(*water, {0.3f, -20}, {20, 0.5f});
        Box(*GameObject::Create("Shore"), {0.3f, 0.5f}, {20, 20});
        car = BuildBoxCar("Car", {-10, 0, 0});
        car->gameObject()->tag = "PlayerCar";
        // These three differ from the surf values 0.8, 0.5 and 0.1, so a failure to switch or to
        // restore shows up in each of them.
        car->steeringAssistLinearStrength = 0.3f;
        car->steeringAssistAngularStrength = 0.2f;
        car->tractionAssistStrength = 0.4f;
        driving = GameObject::Create("WaterDriving")->AddComponent<WaterDriving>();
    }
    static void Box(GameObject& g, Vector2 from, Vector2 to) {
        auto* box = g.AddComponent<BoxCollider>();
        // One unit thick and centred at y = -0.5, which puts the top face at 0.
        box->SetCenter({(from.x + to.x) / 2, -0.5f, (from.y + to.y) / 2});
        box->SetSize({to.x - from.x, 1, to.y - from.y});
    }
    // Counts in frames of 1/60 s: 0.5 gives 30 frames. The cast drops a fraction of a frame.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60)); }
    void Put(const Vector3& at) { car->rigid()->Teleport(at, Quaternion{1, 0, 0, 0}); }
    WaterWheel* Wheel(const char* name) const {
        return car->transform()
            ->Find(std::string("Wheel Colliders/") + name)
            ->gameObject()
            ->GetComponent<WaterWheel>();
    }

    CarController* car = nullptr;
    WaterDriving* driving = nullptr;
};

TEST_F(WaterDrivingTest, FourWheelsInTheWaterSwitchTheSurfAssistsAndThreeRestoreTheCarsOwn) {
    struct Case {
        Vector3 at;
        bool inWater;
        float linear, angular, traction;
    };
    // The first place has all wheels on the water, the second only three. Going back to the first
    // shows that the switch works again after a restore.
    const Case cases[] = {{{-10, 0, 0}, true, 0.8f, 0.5f, 0.1f},
                          {{0, 0, 0}, false, 0.3f, 0.2f, 0.4f},
                          {{-10, 0, 0}, true, 0.8f, 0.5f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        Put(c.at);
        Run(0.5f);
        EXPECT_EQ(WaterDriving::isCarinWater.get(), c.inWater);
        EXPECT_FLOAT_EQ(car->steeringAssistLinearStrength, c.linear);
        EXPECT_FLOAT_EQ(car->steeringAssistAngularStrength, c.angular);
        EXPECT_FLOAT_EQ(car->tractionAssistStrength, c.traction);
        EXPECT_EQ(car->useSkidmarks, !c.inWater);
        EXPECT_EQ(Wheel("Wheel_FR")->isWheelinWater, c.inWater);
        for (const char* w : {"Wheel_FL", "Wheel_BL", "Wheel_BR"}) EXPECT_TRUE(Wheel(w)->isWheelinWater) << w;
    }
}

TEST_F(WaterDrivingTest, AWheelInTheAirKeepsItsFlag) {
    Run(0.5f);
    ASSERT_TRUE(WaterDriving::isCarinWater.get());
    // Five frames are too few to fall 3 units, so no wheel has found the shore yet and the flags
    // from the water must still hold. The 1.5 s that follow are enough to land.
    Put({5, 3, 5});  // over the shore, falling
    Frames(5);
    EXPECT_FALSE(car->wheel(WheelPosition::FR)->isGrounded());
    EXPECT_TRUE(Wheel("Wheel_FR")->isWheelinWater);
    EXPECT_TRUE(WaterDriving::isCarinWater.get());
    Run(1.5f);
    EXPECT_FALSE(Wheel("Wheel_FR")->isWheelinWater);
    EXPECT_FALSE(WaterDriving::isCarinWater.get());
}

TEST_F(WaterDrivingTest, InTheWaterTheWheelsLieFlatOutwardsLikePaddles) {
    Run(0.5f);
    ASSERT_TRUE(WaterDriving::isCarinWater.get());
    struct Case {
        WheelPosition wheel;
        float side;  // where the wheel model's axle points: up on the right, down on the left
    };
    // The sign changes with the side because outwards is the model's right on one side and its
    // left on the other; with it, both outer faces end up turned upwards.
    const Case cases[] = {
        {WheelPosition::FR, 1}, {WheelPosition::BR, 1}, {WheelPosition::FL, -1}, {WheelPosition::BL, -1}};
    for (const Case& c : cases) {
        const GameObject* model = car->wheel(c.wheel)->wheelModel.get();
        ASSERT_TRUE(model);
        EXPECT_NEAR(Distance(model->transform()->right(), car->transform()->up() * c.side), 0, 1e-3f)
            << model->name;
    }
}

TEST_F(WaterDrivingTest, ThePaddlesSpinWithTheWheelsRevolutions) {
    Run(0.5f);
    car->canControl = true;
    car->externalInput = true;
    car->throttleInput = 1;
    Run(0.5f);
    WaterWheel* wheel = Wheel("Wheel_BR");
    const float before = wheel->spinAngle;
    Frames(1);
    const float rpm = car->wheel(WheelPosition::BR)->rpm();
    // Above 10 rpm a wheel turns more than 1 degree in a frame, well clear of the tolerance of
    // 0.05, so a wheel that stands still cannot pass.
    ASSERT_GT(rpm, 10);
    // Degrees per second: revolutions per minute × 360 / 60.
    EXPECT_NEAR(std::fmod(wheel->spinAngle - before + 360.f, 360.f), rpm * 6.f / 60.f, 0.05f);
}

TEST_F(WaterDrivingTest, LeavingTheMapClearsTheFlag) {
    Run(0.5f);
    ASSERT_TRUE(WaterDriving::isCarinWater.get());
    // The flag is static and would otherwise outlive the component that set it.
    Destroy(driving->gameObject());
    Frames(1);
    EXPECT_FALSE(WaterDriving::isCarinWater.get());
}

TEST_F(WaterDrivingTest, WithoutACarNothingChanges) {
    // The tag is taken away before the first frame after the car was built, so WaterDriving finds
    // no car from the start.
    car->gameObject()->tag = "Untagged";
    Run(0.5f);
    EXPECT_FALSE(WaterDriving::isCarinWater.get());
    EXPECT_TRUE(Log::Contains("no player car"));
}

}  // namespace
}  // namespace tv::test
