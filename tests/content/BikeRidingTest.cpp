// The motorbike templates on the road: they stand on their two wheels and ride as their row says.
#include "content/prefabs/bikes/BikeCatalogue.h"
#include "content/prefabs/bikes/BikePrefabs.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/WheelCollider.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv::test {
namespace {

// Rides the bikes in simulated time: Drive sets the input, Run lets seconds pass, and the bikes'
// state is read afterwards.
class BikeRiding : public VehicleTest {
protected:
    // Bikes stand 5 m apart so they don't touch, and start 0.05 m up to settle onto their wheels.
    // The result keeps the order of BikePrefabs, which the tests rely on when they index it.
    std::vector<BikeController*> PlaceAll() {
        std::vector<BikeController*> bikes;
        float x = 0;
        for (const Prefab& prefab : bikes::BikePrefabs()) {
            bikes.push_back(Instantiate(prefab, {x, 0.05f, 0}, kIdentity)->GetComponent<BikeController>());
            x += 5;
        }
        return bikes;
    }
};

TEST_F(BikeRiding, EveryBikeStandsOnItsTwoWheels) {
    const auto bikes = PlaceAll();
    Run(1.5f);
    for (size_t i = 0; i < bikes.size(); ++i) {
        const BikeController* bike = bikes[i];
        ASSERT_TRUE(bike);
        SCOPED_TRACE(bike->name());
        for (const WheelCollider* w : {bike->frontWheel(), bike->rearWheel()}) {
            ASSERT_TRUE(w);
            EXPECT_EQ(w->transform()->parent()->name(), "Wheel Colliders");
            EXPECT_TRUE(w->wheelModel);
            EXPECT_TRUE(w->isGrounded());
            // The band around half travel shows that the spring carries the bike without being
            // fully extended or bottomed out.
            EXPECT_GT(w->state().compression, 0.25f);
            EXPECT_LT(w->state().compression, 0.75f);
        }
        // The y of the up vector is the cosine of the tilt: 0.98 allows about 11 degrees, and the
        // 0.9 used while riding about 26.
        EXPECT_GT(bike->transform()->up().y, 0.98f);
        // Row i must describe bike i, so the catalogue and the prefab list have to share one
        // order.
        const auto& spec = bikes::Motorbikes()[i];
        EXPECT_EQ(bike->maxSpeed, spec.tuning.topSpeed);
        EXPECT_EQ(bike->engineTorque, spec.tuning.engineTorque);
    }
}

TEST_F(BikeRiding, TheSportBikeOutrunsTheDirtBike) {
    const auto bikes = PlaceAll();
    Run(1);
    for (BikeController* bike : bikes) bike->activeControl = true;
    Drive(1, 0);
    Run(5);
    for (const BikeController* bike : bikes) {
        EXPECT_GT(bike->transform()->position().z, 15) << bike->name();
        EXPECT_GT(bike->transform()->up().y, 0.9f) << bike->name() << " stays upright";
    }
    EXPECT_GT(bikes[0]->speed(), bikes[2]->speed() + 10);
}

TEST_F(BikeRiding, LiftingOffAtSpeedSlowsEveryBike) {
    for (BikeController* bike : PlaceAll()) {
        SCOPED_TRACE(bike->name());
        Run(1);
        bike->activeControl = true;
        Drive(1, 0);
        // Runs for at most 900 steps, or 15 s, and stops at the first step that reaches 80.
        for (int i = 0; i < 60 * 15 && bike->speed() < 80; ++i) Run(1.f / 60);
        const float from = bike->speed();
        Drive(0, 0);
        Run(5);
        // Judged relative to the speed actually reached: from 80, the bike must be between 24 and
        // 56 after 5 s.
        EXPECT_LT(bike->speed(), from * 0.7f);
        EXPECT_GT(bike->speed(), from * 0.3f) << "a lift-off, not a brake";
        EXPECT_GT(bike->transform()->up().y, 0.9f) << "upright";
        bike->activeControl = false;
        // Removed so that the bikes tested after it ride without it.
        Destroy(bike->gameObject());
    }
}

TEST_F(BikeRiding, TheHandlebarTurnsWithTheFrontWheel) {
    BikeController* bike = PlaceAll().front();
    Run(1);
    Transform* bar = bike->transform()->Find("Handlebar");
    Transform* grip = FindDeepChild(bike->transform(), "Lefthandle");
    ASSERT_TRUE(bar && grip);
    // Measured in the bike's own space, so that its travel and lean don't count as movement of the
    // grip.
    const Vector3 straight = bike->transform()->InverseTransformPoint(grip->position());
    bike->activeControl = true;
    Drive(0.2f, 1);
    Run(0.5f);
    const float steer = bike->frontWheel()->state().steerAngle;
    EXPECT_GT(steer, 5);
    // Compared with the wheel's actual angle, not a fixed number, since the steering angle reached
    // depends on the bike.
    EXPECT_NEAR(bar->localEulerAngles().y, steer, 0.5f);
    // Steering right pulls the left grip forward.
    EXPECT_GT(bike->transform()->InverseTransformPoint(grip->position()).z, straight.z + 0.02f);
}

}  // namespace
}  // namespace tv::test
