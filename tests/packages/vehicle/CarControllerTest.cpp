/*
 * Drives a box-built car through simulated seconds and checks what the controller makes of its
 * input, then how it sets up a chassis from child objects. Tests hold an input, step the world
 * with Run and mostly compare the car with bands instead of exact values, since the motion comes
 * from a physics simulation. CarControllerTest starts with a settled car under control, while
 * ChassisTest leaves the building to each test. The drifting flag and the hook lists belong to the
 * class, not to one car, so they carry over unless cleared or removed.
 */
#include "engine/app/ScriptRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/Skidmarks.h"
#include "packages/vehicle/WheelCollider.h"
#include "tests/packages/vehicle/VehicleTest.h"

#include <map>

namespace tv {
namespace {

// Collects the visited fields by name so a test can read them back. emplace keeps the first value
// should a name come twice, and std::get throws if an entry holds another type than the one asked
// for.
struct Fields : FieldVisitor {
    std::map<std::string, FieldValue, std::less<>> values;
    void Field(std::string_view name, FieldValue v) override {
        values.emplace(std::string(name), std::move(v));
    }
};

class CarControllerTest : public test::VehicleTest {
protected:
    CarControllerTest() {
        car = BuildBoxCar("Car", {0, 0.05f, 0});
        car->canControl = true;
        Drive(0, 0);
        Run(1);  // settle on the suspension
    }
    CarController* car = nullptr;
};

TEST_F(CarControllerTest, SettlesOnItsFourWheels) {
    for (const auto& w : car->wheels()) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isGrounded()) << w->name();
        // Between these bounds the spring carries load but neither hangs free nor is pressed to
        // its stop.
        EXPECT_GT(w->state().compression, 0.05f);
        EXPECT_LT(w->state().compression, 0.95f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    }
    EXPECT_LT(car->speed(), 0.5f);
}

TEST_F(CarControllerTest, AcceleratesIntoASpeedBandAndBrakesToRest) {
    Drive(1, 0);
    Run(6);
    EXPECT_GT(car->speed(), 60);
    EXPECT_LT(car->speed(), 160);
    EXPECT_GT(car->currentGear(), 0) << "the gearbox shifted up";
    EXPECT_GT(car->transform()->position().z, 30) << "forward is +z";
    EXPECT_NEAR(car->transform()->position().x, 0, 1);
    Drive(0, 0, 1);
    // The minimum is followed because the brake stays held for 5 s: once at rest the car starts to
    // reverse, so its final speed may be above the limit.
    float slowest = car->speed();
    for (int i = 0; i < 300; ++i) {
        Run(1.f / 60);
        slowest = std::min(slowest, car->speed());
    }
    EXPECT_LT(slowest, 1) << "at rest before the held brake reverses";
}

TEST_F(CarControllerTest, SteersTheWayTheInputSays) {
    for (float steer : {1.f, -1.f}) {
        car->rigid()->SetVelocity({0, 0, 0});
        car->transform()->SetPositionAndRotation({0, 0.05f, 0}, kIdentity);
        // A second without control lets the car come to rest on its wheels, so the second turn
        // does not inherit motion from the first.
        car->canControl = false;
        Run(1);
        car->canControl = true;
        Drive(0.5f, steer);
        Run(1.5f);
        const Vector3 p = car->transform()->position();
        // Multiplying by steer turns both directions into one check: at steer -1, an x of -2
        // becomes 2.
        EXPECT_GT(p.x * steer, 0.5f) << "steer " << steer;
        EXPECT_GT(car->transform()->forward().x * steer, 0.3f) << "steer " << steer;
    }
}

TEST_F(CarControllerTest, WithoutControlTheCarBrakesAndHolds) {
    Drive(1, 0);
    Run(3);
    ASSERT_GT(car->speed(), 30);
    // The throttle is still held here, so the stop comes from losing control and not from the
    // input.
    car->canControl = false;
    Run(5);
    EXPECT_LT(car->speed(), 0.5f);
    const Vector3 held = car->transform()->position();
    Run(2);
    EXPECT_LT(Distance(held, car->transform()->position()), 0.05f);
}

TEST_F(CarControllerTest, TuningTakesEffectAtOnce) {
    car->engineTorque = 0;
    Drive(1, 0);
    Run(2);
    EXPECT_LT(car->speed(), 1) << "no torque, no drive";
    // The same car goes on with the throttle still held and no rebuild, which shows that the
    // tuning fields are read while driving.
    car->engineTorque = 450;
    car->maxSpeed = 30;
    Run(6);
    EXPECT_GT(car->speed(), 24);
    EXPECT_LT(car->speed(), 33);
    car->maxSpeed = 220;
    const float before = car->speed();
    Run(2);
    EXPECT_GT(car->speed(), before + 10);
}

TEST_F(CarControllerTest, NitroPullsHarderWhileItLasts) {
    float reached[2] = {};
    for (bool nos : {false, true}) {
        car->canControl = false;
        car->rigid()->SetVelocity({0, 0, 0});
        car->transform()->SetPositionAndRotation({0, 0.05f, 0}, kIdentity);
        Run(1);
        car->canControl = true;
        car->nosAmount = 100;
        DrivingInput::Hold({1, 0, 0, 0, nos});
        Run(3);
        EXPECT_EQ(car->isBoosting(), nos);
        reached[nos] = car->speed();
    }
    EXPECT_GT(reached[1], reached[0] + 5);
    // The boost was held for 3 s, but 2.5 s worth of consumption is enough to pass, which leaves
    // room for a late start.
    EXPECT_LT(car->nosAmount, 100 - car->nosConsumption * 2.5f) << "burnt while boosting";
    car->nosAmount = 0;
    Run(0.1f);
    EXPECT_FALSE(car->isBoosting()) << "none left";
}

TEST_F(CarControllerTest, DrivesOnAfterBeingFrozenAndReshaped) {
    Drive(1, 0);
    Run(2);
    car->rigid()->SetKinematic(true);  // a parking crash freezes the car
    const Vector3 frozen = car->transform()->position();
    // The throttle stays on during the freeze, so the body has to hold still against it and pick
    // up again once it is dynamic.
    Run(1);
    EXPECT_LT(Distance(frozen, car->transform()->position()), 1e-3f);
    car->rigid()->SetKinematic(false);
    car->rigid()->SetMass(1500);  // and the body is rebuilt
    car->rigid()->SetVelocity({0, 0, 0});
    Run(3);
    EXPECT_GT(car->speed(), 30);
    EXPECT_TRUE(car->wheel(WheelPosition::FR)->isGrounded());
}

TEST_F(CarControllerTest, ExposesSpeedControlAndAssistStrengths) {
    car->steeringAssistLinearStrength = 0.8f;
    car->steeringAssistAngularStrength = 0.5f;
    car->tractionAssistStrength = 0.1f;
    Fields f;
    car->VisitFields(f);
    EXPECT_FLOAT_EQ(std::get<float>(f.values.at("steeringAssistLinearStrength")), 0.8f);
    EXPECT_FLOAT_EQ(std::get<float>(f.values.at("steeringAssistAngularStrength")), 0.5f);
    EXPECT_FLOAT_EQ(std::get<float>(f.values.at("tractionAssistStrength")), 0.1f);
    EXPECT_TRUE(std::get<bool>(f.values.at("canControl")));
    EXPECT_LT(std::get<float>(f.values.at("speed")), 0.5f);
}

TEST_F(CarControllerTest, DriftsOnAHardHandbrakeTurnAndNotDrivingStraight) {
    Drive(1, 0);
    Run(4);
    EXPECT_FALSE(CarController::isDrifting);
    Drive(0, 1, 0, 1);
    bool drifted = false;
    // Stops at the first step that reports a drift, within 1.5 s, because the flag may have gone
    // out again by a later look.
    for (int i = 0; i < 90 && !drifted; ++i) {
        Run(1.f / 60);
        drifted = CarController::isDrifting;
    }
    EXPECT_TRUE(drifted);
    Drive(0, 0, 1);
    Run(5);
    Drive(0.6f, 0);
    Run(3);
    EXPECT_FALSE(CarController::isDrifting);
}

TEST_F(CarControllerTest, TheDriftingFlagEndsWhenTheDriverLetsGo) {
    Drive(1, 0);
    Run(4);
    Drive(0, 1, 0, 1);
    for (int i = 0; i < 90 && !CarController::isDrifting; ++i) Run(1.f / 60);
    ASSERT_TRUE(CarController::isDrifting);
    car->canControl = false;
    // Three steps are allowed. The flag is static, so a driver who let go in mid-drift would
    // otherwise leave it set for whoever reads it next.
    Run(0.05f);
    EXPECT_FALSE(CarController::isDrifting);
}

TEST_F(CarControllerTest, WheelHooksSeeTheGroundAndPoseTheVisibleWheel) {
    // The game's in-water flag: set while the wheel stands on an object named "Water".
    GameObject* water = GameObject::Create("Water");
    // The slab is 1 thick, so its top stands at 0.1, and it spans z 20 to 40: the car starts clear
    // of it and drives up onto it.
    water->transform()->SetPosition({0, -0.4f, 30});
    water->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    WheelCollider* fl = car->wheel(WheelPosition::FL);
    bool inWater = false;
    fl->onGroundContact.Add([&](WheelCollider& w) {
        WheelHit hit;
        if (w.GetGroundHit(hit)) inWater = hit.collider->gameObject()->name == "Water";
    });
    fl->poseOverride = [](const WheelCollider&, const Quaternion& steered) {
        // Minus 90 degrees about forward carries the model's up axis onto the car's right, which
        // the dot product near 1 confirms below.
        return steered * AngleAxis(-90, Vec3::forward);
    };
    Run(0.1f);
    EXPECT_FALSE(inWater);
    EXPECT_GT(glm::dot(fl->wheelModel->transform()->up(), car->transform()->right()), 0.99f) << "lies flat";
    Drive(1, 0);
    for (int i = 0; i < 240 && !inWater; ++i) Run(1.f / 60);
    EXPECT_TRUE(inWater);
}

TEST_F(CarControllerTest, SlidingWheelsLeaveSkidmarksUnlessSwitchedOff) {
    // The switched-off run comes first, since a marks object made by the other run could still be
    // found by its name.
    for (bool on : {false, true}) {
        car->useSkidmarks = on;
        car->rigid()->SetVelocity({0, 0, 0});
        Drive(1, 0);
        Run(4);
        Drive(0, 1, 0, 1);
        Run(1.5f);
        GameObject* marks = GameObject::Find(Skidmarks::kObjectName);
        EXPECT_EQ(marks != nullptr, on);
        if (marks) {
            EXPECT_GT(marks->GetComponent<Skidmarks>()->markCount(), 5);
        }
    }
}

TEST_F(CarControllerTest, ReversesWhenTheBrakeIsHeldAtRest) {
    Drive(0, 0, 1);
    Run(3);
    EXPECT_TRUE(car->reversing());
    EXPECT_LT(car->forwardSpeed(), -2);
    Drive(1, 0);
    Run(3);
    EXPECT_FALSE(car->reversing());
    EXPECT_GT(car->forwardSpeed(), 2);
}

TEST_F(CarControllerTest, ReverseHasItsOwnLowGearWithAHardCeiling) {
    for (float tuned : {30.f, 200.f}) {
        car->rigid()->SetVelocity({0, 0, 0});
        car->transform()->SetPositionAndRotation({0, 0.05f, 0}, kIdentity);
        car->canControl = false;
        Run(1);
        car->canControl = true;
        car->maxReverseSpeed = tuned;
        Drive(0, 0, 1);
        Run(6);
        EXPECT_TRUE(car->reversing());
        EXPECT_GT(car->speed(), 20) << tuned;
        // The lower of the tuning and 40 is the limit, with 2 to spare: a tuning of 30 must stay
        // under 32, and one of 200 under 42.
        EXPECT_LT(car->speed(), std::min(tuned, 40.f) + 2) << tuned;
    }
}

TEST_F(CarControllerTest, FullLockShrinksWithSpeed) {
    struct Case {
        // The last ranges fit a lock that falls with the square of speed: 200 is 2.5 times 80, so
        // a lock of 2.5 degrees would become 2.5 / 6.25 = 0.4.
        float kmh, lo, hi;  // degrees
    } cases[] = {{0, 36, 36}, {10, 36, 36}, {30, 10, 25}, {80, 1.5f, 3.5f}, {200, 0.2f, 0.6f}};
    for (const Case& c : cases) {
        EXPECT_GE(car->SteerLock(c.kmh), c.lo) << c.kmh;
        EXPECT_LE(car->SteerLock(c.kmh), c.hi) << c.kmh;
    }
    const float base = car->SteerLock(80);
    car->fullLockAcceleration *= 2;
    EXPECT_NEAR(car->SteerLock(80), 2 * base, 0.2f) << "the lock follows the sideways pull it asks for";
}

TEST_F(CarControllerTest, SteeringIntoASlideCanTurnTheWheelsAsFarAsItSlides) {
    Drive(0, 1);
    Run(0.5f);  // the wheels at full lock
    const Vector3 f = car->transform()->forward(), r = car->transform()->right();
    struct Case {
        float slide, lo, hi;  // degrees off the heading, and the front wheel's angle
    } cases[] = {{0, 2, 6}, {30, 30, 36}, {-30, 2, 6}};
    // Steering is held to the right throughout. In a slide 30 degrees to the right the wheels may
    // turn as far as the slide, 30 to 36; the same slide to the left keeps the small lock of
    // straight running.
    for (const Case& c : cases) {
        const float a = glm::radians(c.slide);
        car->rigid()->SetVelocity((f * std::cos(a) + r * std::sin(a)) * (60 / 3.6f));
        Run(0.05f);
        const float angle = car->wheel(WheelPosition::FL)->state().steerAngle;
        EXPECT_GE(angle, c.lo) << c.slide;
        EXPECT_LE(angle, c.hi) << c.slide;
    }
}

TEST_F(CarControllerTest, AComputerDriverTurnsTheWheelsAsFarAsItAsks) {
    car->externalInput = true;
    car->steerInput = 0.5f;
    car->rigid()->SetVelocity(car->transform()->forward() * (80 / 3.6f));
    Run(0.3f);
    // Half of maxSteerAngle is expected in full at 80 km/h, a speed where SteerLock allows 3.5
    // degrees at most.
    EXPECT_NEAR(car->wheel(WheelPosition::FL)->state().steerAngle, 0.5f * car->maxSteerAngle, 0.5f);
}

TEST_F(CarControllerTest, LiftingOffSlowsTheCarAndNothingPushesItBackwards) {
    Drive(1, 0);
    Run(4);
    const float from = car->speed();
    ASSERT_GT(from, 60);
    Drive(0, 0);
    Run(3);
    EXPECT_LT(car->speed(), from - 15);
    Run(30);
    EXPECT_LT(car->speed(), 1);
    // The slowing force has to fade out at rest; one that kept acting through zero would show here
    // as a negative forward speed.
    EXPECT_GE(car->forwardSpeed(), -0.05f);
}

TEST_F(CarControllerTest, DriveCommandAndValueChecks) {
    ScriptRunner r(*app_);
    EXPECT_EQ(
        r.RunText("drive 1 0\nwait 3\nexpect value Car.speed > 20\nexpect value Car.canControl == true\n"
                  "drive 0 0 1\nuntil value Car.speed < 1 5\n",
                  dir_),
        0);
    EXPECT_EQ(r.RunText("drive 2 0\n", dir_), 2) << "out of range";
}

using ChassisTest = test::VehicleTest;

TEST_F(ChassisTest, ACarWithoutItsWheelsSaysSoAndStands) {
    GameObject* root = GameObject::Create("Cart");
    root->AddComponent<Rigidbody>();
    root->AddComponent<BoxCollider>();
    // Added last, with no wheel children in place, so that its setup meets the missing wheels and
    // logs the path it looked for.
    root->AddComponent<CarController>()->canControl = true;
    EXPECT_TRUE(Log::Contains("no wheel \"Wheel Colliders/Wheel_FL\""));
    Drive(1, 0);
    Run(1);
    // A wheel destroyed under a working car stops it driving, nothing worse.
    CarController* car = BuildBoxCar("Car", {10, 0.05f, 0});
    Destroy(car->wheel(WheelPosition::BR)->gameObject());
    Run(1);
    // The list keeps its slot, and the entry tests as empty once the wheel is destroyed, so a loop
    // over wheels() has to check each entry before using it.
    EXPECT_FALSE(car->wheels()[3]);
}

TEST_F(ChassisTest, CopiesActiveCollidersUnderAHolderAndHandsOutTheCopies) {
    std::vector<std::string> handed;
    // Registered before the controller is added and removed straight after, because the copies are
    // made during that AddComponent.
    const int id = CarController::colliderCopyHooks().Add([&](GameObject& g) { handed.push_back(g.name); });
    // A body trigger beside the box, and a collider on an inactive part that must stay out.
    GameObject* root = GameObject::Create("Kart");
    root->AddComponent<Rigidbody>();
    GameObject* body = GameObject::Create("Body", root->transform());
    body->transform()->SetLocalPosition({0, 0.6f, 0.2f});
    body->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 4});
    auto* trigger = body->AddComponent<SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(2.5f);
    GameObject* spare = GameObject::Create("Spare", root->transform());
    spare->AddComponent<BoxCollider>();
    spare->SetActive(false);
    root->AddComponent<CarController>();
    CarController::colliderCopyHooks().Remove(id);

    Transform* holder = root->transform()->Find("Colliders");
    ASSERT_TRUE(holder);
    // Body carries two colliders, and each gets a copy object of its own in component order: the
    // box first, then the sphere.
    ASSERT_EQ(holder->childCount(), 2);
    EXPECT_EQ(holder->GetChild(0)->name(), "Body(Clone)");
    EXPECT_EQ(holder->GetChild(1)->name(), "Body(Clone)");
    EXPECT_EQ(handed, (std::vector<std::string>{"Body(Clone)", "Body(Clone)"}));
    GameObject* copy = holder->GetChild(0)->gameObject();
    EXPECT_LT(Distance(copy->transform()->position(), body->transform()->position()), 1e-5f);
    ASSERT_TRUE(copy->GetComponent<BoxCollider>());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vector3(2, 0.5f, 4));
    auto* sphere = holder->GetChild(1)->gameObject()->GetComponent<SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 2.5f);
    EXPECT_FALSE(body->GetComponent<BoxCollider>()->enabled()) << "only the copies act";
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(spare->GetComponent<BoxCollider>()->enabled());
}

TEST_F(ChassisTest, WithoutControlItHoldsOnASlope) {
    GameObject* slope = GameObject::Create("Slope");
    slope->transform()->SetPositionAndRotation({50, 2, 0}, Euler(-10, 0, 0));
    slope->AddComponent<BoxCollider>()->SetSize({20, 1, 40});
    CarController* car = BuildBoxCar("Car", {50, 4.5f, 0});
    // Nothing here turns canControl on. A slope of 10 degrees pulls at about 1.7 m/s² under
    // ordinary gravity, which would carry a freely rolling car over 7 m in the 3 s measured,
    // against the 0.05 allowed.
    Run(3);
    const Vector3 parked = car->transform()->position();
    ASSERT_TRUE(car->wheel(WheelPosition::BL)->isGrounded());
    Run(3);
    EXPECT_LT(Distance(parked, car->transform()->position()), 0.05f);
}

TEST_F(ChassisTest, ContactHooksRunBeforeTheCarsOwnHandling) {
    CarController* car = BuildBoxCar("Car", {0, 0.05f, 0});
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = "ParkDetect";
    wall->transform()->SetPosition({0, 1, 12});
    wall->AddComponent<BoxCollider>()->SetSize({10, 2, 1});
    GameObject* finish = GameObject::Create("Finish");
    // The zone fills z 5.5 to 6.5 and the wall begins at 11.5, so driving forward meets the
    // trigger first.
    finish->transform()->SetPosition({0, 1, 6});
    auto* zone = finish->AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    zone->SetSize({10, 2, 1});
    std::vector<std::string> seen;
    const int c = CarController::collisionHooks().Add([&](CarController& who, const Collision& hit) {
        seen.push_back(who.name() + " hit " + hit.gameObject->tag);
    });
    const int t = CarController::triggerHooks().Add([&](CarController& who, Collider& zone) {
        seen.push_back(who.name() + " in " + zone.gameObject()->name);
    });
    car->canControl = true;
    Drive(1, 0);
    Run(5);
    // Both hooks go before the assertion, which can leave the test early: they hold a reference to
    // seen and must not outlive it.
    CarController::collisionHooks().Remove(c);
    CarController::triggerHooks().Remove(t);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Car in Finish");
    EXPECT_EQ(seen[1], "Car hit ParkDetect");
}

}  // namespace
}  // namespace tv
