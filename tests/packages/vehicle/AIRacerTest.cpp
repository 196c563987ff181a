/*
 * Lets a computer-driven car follow a ring of waypoints and checks its lap counting, braking,
 * trigger hooks and recovery. The fixture builds the route and the car and gives it control; the
 * tests then mostly just let time run and read the racer's counters. Trigger hooks are shared by
 * the whole class, so a test that adds one takes it off again.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/BrakeZone.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/WaypointsContainer.h"
#include "tests/packages/vehicle/VehicleTest.h"

#include <cmath>
#include <numbers>

namespace tv {
namespace {

constexpr int kPoints = 8;
constexpr float kRadius = 30;

class AIRacerTest : public test::VehicleTest {
protected:
    AIRacerTest() {
        // A round loop, driven clockwise seen from above (turning right all the way).
        GameObject* route = GameObject::Create("Waypoints");
        for (int i = 0; i < kPoints; ++i) {
            // Counting from i + 1 puts the first waypoint 45 degrees round, at about (8.8, 0,
            // 21.2), ahead of the car, and the eighth at 360 degrees, the origin where the car is
            // built. The centre of the loop is (30, 0, 0).
            const float a = 2 * std::numbers::pi_v<float> * (i + 1) / kPoints;
            GameObject* w = GameObject::Create("Waypoint" + std::to_string(i), route->transform());
            w->transform()->SetPosition({kRadius * (1 - std::cos(a)), 0, kRadius * std::sin(a)});
        }
        container = route->AddComponent<WaypointsContainer>();
        CarController* car = BuildBoxCar("Racer", {0, 0.05f, 0});
        ai = car->gameObject()->AddComponent<AIRacer>();
        ai->waypointsContainer = container;
        ai->targetSpeed = 70;
        car->canControl = true;
    }
    GameObject* Zone(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(size);
        return g;
    }
    WaypointsContainer* container = nullptr;
    AIRacer* ai = nullptr;
};

TEST_F(AIRacerTest, LapsTheLoopAndCountsLapsAndWaypoints) {
    ASSERT_EQ(container->count(), kPoints);
    Run(45);
    EXPECT_GE(ai->lap, 2);
    // The total has to agree with the other two counters: lap 2 with currentWaypoint 3 means 2 * 8
    // + 3 = 19.
    EXPECT_EQ(ai->totalWaypointPassed, ai->lap * kPoints + ai->currentWaypoint);
    EXPECT_NEAR(ai->distanceToNextWaypoint,
                Distance(ai->transform()->position(), container->position(ai->currentWaypoint)), 0.5f);
    EXPECT_LT(Distance(ai->transform()->position(), {kRadius, 0, 0}), kRadius + 15) << "stays near the loop";
}

TEST_F(AIRacerTest, WaitsWithoutControl) {
    ai->car()->canControl = false;
    Run(3);
    EXPECT_LT(ai->car()->speed(), 0.5f);
    EXPECT_EQ(ai->totalWaypointPassed, 0);
}

TEST_F(AIRacerTest, BrakeZonesSlowItAndOtherTriggersReachTheHooks) {
    // A checkpoint across the way out and a wide brake zone after it.
    Zone("AICol", {2, 1, 8}, {12, 3, 4});
    Zone("Slow", {12, 1, 30}, {30, 3, 30})->AddComponent<BrakeZone>()->targetSpeed = 25;
    std::vector<std::string> counted;
    const int id = AIRacer::triggerHooks().Add([&](AIRacer& who, Collider& c) {
        // Remembering the last object touched keeps repeated reports of the same trigger from
        // being counted twice.
        if (c.gameObject()->name != "AICol" || who.lastTouchedCol == c.gameObject()) return;
        who.lastTouchedCol = c.gameObject();
        ++who.totalTouchedCol;
        counted.push_back(c.gameObject()->name);
    });
    bool slowed = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Run(1.f / 60);
        if (ai->inBrakeZone()) slowed = slowed || ai->car()->speed() < 32;
    }
    // The hook captures locals by reference while the hook list outlives this test, so it has to
    // go before they do.
    AIRacer::triggerHooks().Remove(id);
    EXPECT_EQ(counted, std::vector<std::string>{"AICol"}) << "the brake zone is not handed to the hooks";
    EXPECT_EQ(ai->totalTouchedCol, 1);
    EXPECT_TRUE(slowed);
}

TEST_F(AIRacerTest, AnUpsetOrLostCarGoesBackOnTheRoute) {
    Run(4);
    const int passed = ai->currentWaypoint;
    // The waypoint passed last, noted before the upset as the place to compare the recovery with.
    // The index needs currentWaypoint to be at least 1 by now.
    const Vector3 last = container->position(passed - 1);
    // On its roof.
    ai->car()->rigid()->Teleport(ai->transform()->position() + Vector3{0, 2, 0}, Euler(0, 0, 180));
    Run(1);
    EXPECT_EQ(ai->recoveries, 0) << "a moment on the roof is not yet upset";
    Run(2);
    ASSERT_EQ(ai->recoveries, 1);
    EXPECT_GT(ai->transform()->up().y, 0.9f);
    EXPECT_LT(Distance(ai->transform()->position(), last), 8.f);
    // Walled in: backing out cannot free it, so it is put back after a while.
    const Vector3 at = ai->transform()->position();
    // Walls 1 thick and centred 4 away have their inner faces 3.5 from the car's position; each is
    // 10 long, so they overlap at the corners and leave no gap.
    for (const Vector3& side : {Vector3{0, 0, 4}, Vector3{0, 0, -4}, Vector3{4, 0, 0}, Vector3{-4, 0, 0}}) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(at + side + Vector3{0, 1, 0});
        wall->AddComponent<BoxCollider>()->SetSize({side.x == 0 ? 10.f : 1.f, 3, side.z == 0 ? 10.f : 1.f});
    }
    Run(9);
    EXPECT_GE(ai->recoveries, 2);
}

}  // namespace
}  // namespace tv
