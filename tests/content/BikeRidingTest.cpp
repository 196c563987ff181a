// The motorbike templates on the road: they stand on their two wheels and ride as their row says.
#include "content/prefabs/bikes/BikeCatalogue.h"
#include "content/prefabs/bikes/BikePrefabs.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/WheelCollider.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv::test {
namespace {

class BikeRiding : public VehicleTest {
protected:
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
            EXPECT_GT(w->state().compression, 0.25f);
            EXPECT_LT(w->state().compression, 0.75f);
        }
        EXPECT_GT(bike->transform()->up().y, 0.98f);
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

}  // namespace
}  // namespace tv::test
