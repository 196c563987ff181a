// The car templates on the road: they stand on their four wheels, hand the controller their body
// trigger first, and their tuning makes them drive differently.
#include "content/prefabs/cars/CarCatalogue.h"
#include "content/prefabs/cars/CarPrefabs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/WheelCollider.h"
#include "tests/packages/vehicle/VehicleTest.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tv::test {
namespace {

class CarDriving : public VehicleTest {
protected:
    CarController* Place(const Prefab& prefab, const Vector3& at) {
        GameObject* car = Instantiate(prefab, at, kIdentity);
        return car->GetComponent<CarController>();
    }
    CarController* Place(const char* name, const Vector3& at) {
        return Place(cars::CarPrefab(*cars::FindCar(name)), at);
    }
};

TEST_F(CarDriving, EveryCarSettlesOnItsFourWheels) {
    std::vector<std::pair<const cars::CarSpec*, CarController*>> placed;
    float x = 0;
    for (const auto& spec : cars::PlayerCars()) {
        placed.push_back({&spec, Place(cars::CarPrefab(spec), {x, 0.05f, 0})});
        x += 4;
    }
    Run(1.5f);
    for (auto [spec, car] : placed) {
        SCOPED_TRACE(spec->name);
        ASSERT_TRUE(car);
        const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR"};
        for (int i = 0; i < 4; ++i) {
            const WheelCollider* w = car->wheels()[i].get();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->transform()->parent()->name(), "Wheel Colliders");
            EXPECT_EQ(w->name(), names[i]);
            EXPECT_TRUE(w->wheelModel);
            EXPECT_TRUE(w->isGrounded());
            // Sprung to stand near half travel.
            EXPECT_GT(w->state().compression, 0.3f);
            EXPECT_LT(w->state().compression, 0.7f);
        }
        EXPECT_LT(car->speed(), 0.5f);
        EXPECT_GT(car->transform()->up().y, 0.99f);
        // The body trigger's copy comes first: the seat-at-once path reads its part list there.
        Transform* holder = car->transform()->Find("Colliders");
        ASSERT_TRUE(holder);
        ASSERT_GT(holder->childCount(), 0);
        EXPECT_EQ(holder->GetChild(0)->name(), "Body(Clone)");
        EXPECT_TRUE(holder->GetChild(0)->gameObject()->GetComponent<Collider>()->isTrigger());
    }
}

TEST_F(CarDriving, TuningComesFromTheTableOfCars) {
    for (const auto& spec : cars::PlayerCars()) {
        SCOPED_TRACE(spec.name);
        CarController* car = Place(cars::CarPrefab(spec), {0, 0.05f, 0});
        EXPECT_EQ(car->maxSpeed, spec.tuning.topSpeed);
        EXPECT_EQ(car->engineTorque, spec.tuning.engineTorque);
        EXPECT_EQ(car->maxSteerAngle, spec.tuning.steerAngle);
        EXPECT_EQ(car->frontWheelDrive, spec.tuning.drive != cars::Drive::Rear);
        EXPECT_EQ(car->rearWheelDrive, spec.tuning.drive != cars::Drive::Front);
        EXPECT_FLOAT_EQ(car->wheels()[0]->grip, 1.4f * spec.tuning.grip);
        EXPECT_TRUE(car->crashSound);
    }
}

TEST_F(CarDriving, AHypercarPullsAwayFromASaloonAndTheSaloonFromTheOldSaloon) {
    const char* names[] = {"Chiron_withDoor", "Passat_withDoor", "Sahin_withDoor"};
    std::vector<CarController*> racers;
    for (int i = 0; i < 3; ++i) racers.push_back(Place(names[i], {i * 6.f, 0.05f, 0}));
    Run(1);
    for (CarController* car : racers) car->canControl = true;
    Drive(1, 0);
    Run(6);
    EXPECT_GT(racers[0]->speed(), racers[1]->speed() + 10);
    EXPECT_GT(racers[1]->speed(), racers[2]->speed() + 5);
    for (CarController* car : racers) {
        EXPECT_GT(car->transform()->position().z, 20) << car->name();
        EXPECT_LT(car->speed(), car->maxSpeed + 1) << car->name();
    }
}

// Each car in turn on an empty road: what the driver feels of reversing, lifting off and steering.
class CarHandling : public CarDriving {
protected:
    CarHandling() {
        // A long road: the fastest car covers well over a kilometre while the tests run.
        for (float z = -2500; z <= 2500; z += 1000) {
            GameObject* road = GameObject::Create("Road");
            road->transform()->SetPosition({0, -0.5f, z});
            road->AddComponent<BoxCollider>()->SetSize({400, 1, 1000});
        }
    }
    CarController* Fresh(const cars::CarSpec& spec) {
        if (car_) Destroy(car_->gameObject());
        Run(1.f / 60);
        car_ = Place(cars::CarPrefab(spec), {0, 0.05f, -1800});
        Drive(0, 0);
        Run(1);
        car_->canControl = true;
        return car_;
    }
    // Full throttle up to `kmh`.
    void SpeedUpTo(float kmh) {
        Drive(1, 0);
        for (int i = 0; i < 60 * 20 && car_->speed() < kmh; ++i) Run(1.f / 60);
    }
    // Holds `kmh` on the throttle while steering.
    void Cruise(float kmh, float steer, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            Drive(std::clamp((kmh - car_->speed()) * 0.3f, 0.f, 1.f), steer);
            Run(1.f / 60);
        }
    }
    float Heading() const {
        const Vector3 f = car_->transform()->forward();
        return std::atan2(f.x, f.z) * 180 / 3.14159265f;
    }
    CarController* car_ = nullptr;
};

TEST_F(CarHandling, EveryCarReversesSlowlyCoastsDownAndSteersGentlyAtSpeed) {
    for (const auto& spec : cars::PlayerCars()) {
        SCOPED_TRACE(spec.name);
        // The held brake reverses from rest into a walking-pace gear, not a second top speed.
        CarController* car = Fresh(spec);
        Drive(0, 0, 1);
        Run(3);
        EXPECT_GT(-car->forwardSpeed() * 3.6f, 20);
        Run(3);
        EXPECT_TRUE(car->reversing());
        EXPECT_LT(car->speed(), 40);

        // Lifting off at 80 km/h: engine braking and the tyres bring it well down in 5 s.
        car = Fresh(spec);
        SpeedUpTo(80);
        Drive(0, 0);
        Run(5);
        EXPECT_LT(car->speed(), 55);
        EXPECT_GT(car->speed(), 20) << "a lift-off, not a brake";

        // A touch of steer at 76 km/h is a small correction, not a turn into the kerb.
        car = Fresh(spec);
        SpeedUpTo(76);
        const float x0 = car->transform()->position().x, h0 = Heading();
        Cruise(76, 0.15f, 2);
        EXPECT_LT(std::fabs(car->transform()->position().x - x0), 4);
        EXPECT_LT(std::fabs(Heading() - h0), 10);

        // Full steer at 80 km/h: a firm lane change, the tail holding.
        car = Fresh(spec);
        SpeedUpTo(80);
        const float h1 = Heading();
        float slip = 0;
        for (int i = 0; i < 45; ++i) {
            Drive(0.3f, 1);
            Run(1.f / 60);
            slip = std::max(slip, std::fabs(car->wheels()[3]->sidewaysSlip()));
        }
        EXPECT_GT(Heading() - h1, 5);
        EXPECT_LT(Heading() - h1, 30);
        EXPECT_LT(slip, 0.1f);
        EXPECT_GT(car->speed(), 60);
        // Slow, full lock is still the car's own.
        EXPECT_FLOAT_EQ(car->SteerLock(10), spec.tuning.steerAngle);
    }
}

TEST_F(CarDriving, RacersAreDrivenByTheComputer) {
    for (const Prefab& prefab : cars::RacerPrefabs()) {
        SCOPED_TRACE(prefab.name);
        CarController* car = Place(prefab, {0, 0.05f, 0});
        ASSERT_TRUE(car);
        auto* ai = car->GetComponent<AIRacer>();
        ASSERT_TRUE(ai);
        EXPECT_EQ(ai->car(), car);
        EXPECT_TRUE(car->externalInput);
        EXPECT_GT(ai->targetSpeed, 100);
        EXPECT_LT(ai->targetSpeed, car->maxSpeed);
    }
}

}  // namespace
}  // namespace tv::test
