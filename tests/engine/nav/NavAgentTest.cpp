/*
 * Checks path planning and walking on navigation meshes built from simple ground and boxes. Each
 * scenario sets up geometry through the fixture, places an agent, runs a frame, and then sets a
 * destination and steps time. SetDestination plans within the call, so path and status can be read
 * right after it, while movement and replanning need frames. Obstacles cut holes into the mesh,
 * and agents whose path is affected plan again without being asked. Distances are in metres and a
 * frame lasts 1/60 s, so 60 * 15 frames are 15 s.
 */
#include "NavSceneFixture.h"

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationSystem.h"

#include <cmath>

namespace tv::test {
namespace {

// Ground 40 m square with a wall across the middle, 20 m long: the way around is long.
NavGeometry Walled() {
    // The wall reaches from z -10 to 10 and x -0.5 to 0.5, which leaves 10 m of ground beyond each
    // end.
    NavGeometry g;
    AddGround(g, -20, -20, 20, 20);
    AddBox(g, {0, 1.5f, 0}, {1, 3, 20});
    return g;
}

TEST_F(NavScene, AgentWalksAroundTheWallWithRemainingDistanceFalling) {
    Surface(Walled());
    NavAgent* agent = Agent({-8, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    float last = agent->remainingDistance();
    // The straight line is 16 m, but each half of the way round a wall end is at least sqrt(8 * 8
    // + 10 * 10) = 12.8 m, so more than 25 shows that the detour is counted.
    EXPECT_GT(last, 25);
    // The limit of 15 s keeps a stuck agent from looping forever; the checks after the loop then
    // fail.
    for (int i = 0; i < 60 * 15 && agent->remainingDistance() > 0; ++i) {
        Frames(1);
        const Vector3 p = agent->transform()->position();
        // While the agent overlaps the wall's thickness, widened by its radius, it has to be
        // beyond one of the ends.
        if (std::abs(p.x) < 0.5f + agent->radius) {
            EXPECT_GT(std::abs(p.z), 10) << "through the wall";
        }
        EXPECT_LT(agent->remainingDistance(), last);
        last = agent->remainingDistance();
    }
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_NEAR(glm::distance(agent->transform()->position(), Vector3(8, 0, 0)), 0, 0.3f);
    EXPECT_LE(glm::length(agent->velocity()), agent->speed + 1e-3f);
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0));
}

TEST_F(NavScene, AgentBrakesToAStandAtTheStoppingDistance) {
    Surface(Walled());
    NavAgent* agent = Agent({-10, 0, -15});
    agent->stoppingDistance = 2;
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({-10, 0, 5}));
    Frames(60 * 10);
    EXPECT_LE(agent->remainingDistance(), 2);
    // The lower bound catches an agent that brakes too late and overshoots into the stopping
    // distance.
    EXPECT_GT(agent->remainingDistance(), 1.8f);
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0));
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // The goal's z of 5 less the stopping distance of 2 leaves it near z 3.
    EXPECT_NEAR(agent->transform()->position().z, 3, 0.25f);
}

TEST_F(NavScene, WithoutUpdatePositionTheAgentOnlyPlansAndFollowsTheObject) {
    Surface(Walled());
    NavAgent* agent = Agent({-8, 0, 0});
    agent->updatePosition = false;
    agent->updateRotation = false;
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Frames(10);
    Transform* t = agent->transform();
    // Ten frames with a path have not moved the object, though the desired velocity below is at
    // full speed.
    EXPECT_EQ(t->position(), Vector3(-8, 0, 0));
    const Vector3 firstLeg = glm::normalize(agent->path().corners[1] - agent->path().corners[0]);
    EXPECT_GT(glm::dot(glm::normalize(agent->desiredVelocity()), firstLeg), 0.99f);
    EXPECT_NEAR(glm::length(agent->desiredVelocity()), agent->speed, 1e-3f);
    // The caller walks the object by the desired velocity; the agent keeps up with it.
    float last = agent->remainingDistance();
    for (int i = 0; i < 60 * 15 && agent->remainingDistance() > 0.05f; ++i) {
        // The object is moved before the frame runs, so that the agent finds it in its new place.
        t->SetPosition(t->position() + agent->desiredVelocity() * kFrame);
        Frames(1);
        EXPECT_LE(agent->remainingDistance(), last + 1e-3f);
        last = agent->remainingDistance();
    }
    EXPECT_LE(agent->remainingDistance(), 0.05f);
    EXPECT_NEAR(glm::distance(t->position(), Vector3(8, 0, 0)), 0, 0.3f);
    EXPECT_EQ(t->rotation(), kIdentity);
}

TEST_F(NavScene, ObjectPushedOffThePathMakesTheAgentPlanAgain) {
    Surface(Walled());
    NavAgent* agent = Agent({-8, 0, 0});
    agent->updatePosition = false;
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // Both ways round are equally long from z 0, so the test asks which one was picked. It then
    // pushes the object 8 m to the other side, where the other way is clearly shorter.
    const bool viaNorth = agent->path().corners[1].z > 0;
    agent->transform()->SetPosition({-8, 0, viaNorth ? -8.f : 8.f});
    Frames(1);
    // The new path has to start from where the agent is now, not from its old place.
    EXPECT_EQ(agent->path().corners.front().z, agent->nextPosition().z);
    EXPECT_NE(agent->path().corners[1].z > 0, viaNorth);
}

TEST_F(NavScene, DestinationOffTheMeshUsesTheNearestReachablePoint) {
    NavGeometry g;
    AddGround(g, -10, -10, 10, 10);
    Surface(g);
    NavAgent* agent = Agent({0, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({14, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // The mesh stops short of the ground's edge at x 10, so the nearest point lies near 9.3.
    EXPECT_NEAR(agent->destination().x, 9.3f, 0.3f);
    EXPECT_EQ(agent->destination(), agent->pathEndPosition());
    // This point is too far from the mesh to be matched. The refused call also drops the path that
    // was there.
    EXPECT_FALSE(agent->SetDestination({80, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavScene, AnIslandIsReachedOnlyPartly) {
    NavGeometry g;
    // The two grounds are 3 m apart, from x 0 to 3, with nothing to cross on.
    AddGround(g, -10, -5, 0, 5);
    AddGround(g, 3, -5, 13, 5);
    Surface(g);
    NavAgent* agent = Agent({-5, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
    // The path ends on the agent's own side of the gap, and the destination reports that end and
    // not the point asked for.
    EXPECT_LT(agent->destination().x, 0);
    EXPECT_GT(glm::distance(agent->destination(), Vector3(8, 0, 0)), 7);
}

TEST_F(NavScene, ObstacleAcrossACorridorCutsThePathAndTheAgentReplansWhenItGoes) {
    NavGeometry g;
    AddGround(g, -15, -2, 15, 2);
    Surface(g);
    GameObject* car = GameObject::Create("Body");
    car->transform()->SetPosition({0, 0.8f, 0});
    auto* obstacle = car->AddComponent<NavObstacle>();
    // At 6 m along z the obstacle covers the whole 4 m width of the corridor, so no way past is
    // left.
    obstacle->size = {1.5f, 1.2f, 6};
    NavAgent* agent = Agent({-10, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);

    obstacle->SetEnabled(false);
    // No new destination is set here: the agent has to notice the changed mesh by itself.
    Frames(2);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // The partial path had ended before the obstacle, so the agent must have kept the goal first
    // asked for.
    EXPECT_NEAR(agent->destination().x, 10, 0.3f);

    obstacle->SetEnabled(true);
    // Enabling carves without the half second of rest that a moved obstacle needs.
    Frames(2);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
    // Moving the car away clears the corridor again.
    car->transform()->SetPosition({0, 0.8f, 12});
    Frames(2);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // Put back, it carves again once it has stood still for half a second.
    car->transform()->SetPosition({0, 0.8f, 0});
    Frames(2);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // With the 2 frames before, this is 32 frames or about 0.53 s, just past the half second.
    Frames(30);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
    // So does destroying it.
    Destroy(car);
    Frames(2);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
}

TEST_F(NavScene, ADrivenObstacleCarvesOnlyWhereItComesToRest) {
    NavGeometry g;
    AddGround(g, -15, -8, 15, 8);
    Surface(g);
    GameObject* car = GameObject::Create("Body");
    car->transform()->SetPosition({-10, 0.8f, 0});
    car->AddComponent<NavObstacle>()->size = {2, 1.2f, 4};
    Frames(1);
    EXPECT_FALSE(NavigationSystem::SamplePosition({-10, 0, 0}, 0.3f));  // parked: carved at once
    for (int i = 0; i < 40; ++i) {                                      // driven along x at 12 m/s
        // 40 steps of 0.2 m take the car from x -10 to -2, the two places sampled below.
        car->transform()->SetPosition({-10 + 0.2f * static_cast<float>(i + 1), 0.8f, 0});
        Frames(1);
    }
    // The hole at the parking place closes once the car has left it.
    EXPECT_TRUE(NavigationSystem::SamplePosition({-10, 0, 0}, 0.3f));
    EXPECT_TRUE(NavigationSystem::SamplePosition({-2, 0, 0}, 0.3f));  // nothing carved under it yet
    // 35 frames are about 0.58 s at rest, enough for the hole to be cut.
    Frames(35);
    EXPECT_FALSE(NavigationSystem::SamplePosition({-2, 0, 0}, 0.3f));
}

TEST_F(NavScene, StopBrakesAndResumeWalksOn) {
    Surface(Walled());
    NavAgent* agent = Agent({-10, 0, -15});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({-10, 0, 5}));
    Frames(60);
    agent->Stop();
    EXPECT_TRUE(agent->isStopped());
    Frames(60);
    const Vector3 halted = agent->transform()->position();
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0));
    Frames(10);
    // Compared exactly: after a second of braking the agent must not creep on at all.
    EXPECT_EQ(agent->transform()->position(), halted);
    // Stop keeps the path, which is why Resume needs no new destination.
    EXPECT_TRUE(agent->hasPath());
    agent->Resume();
    Frames(60 * 8);
    EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavScene, AgentTurnsTowardItsWalkOnlyWhenAllowed) {
    Surface(Walled());
    NavAgent* turning = Agent({-10, 0, -15});
    NavAgent* fixed = Agent({-12, 0, -15});
    fixed->updateRotation = false;
    Frames(1);
    // Both walks run along z -15, clear of the wall's end at z -10, so they go straight along +x.
    // That is a heading of 90 degrees about y.
    ASSERT_TRUE(turning->SetDestination({5, 0, -15}));
    ASSERT_TRUE(fixed->SetDestination({3, 0, -15}));
    Frames(60);
    EXPECT_NEAR(turning->transform()->eulerAngles().y, 90, 1);
    EXPECT_EQ(fixed->transform()->rotation(), kIdentity);
}

TEST_F(NavScene, DisabledAgentHasNoPathAndRefusesDestinations) {
    Surface(Walled());
    NavAgent* agent = Agent({-8, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // Stopped first, so that the check after enabling shows that the stop does not outlast being
    // disabled.
    agent->Stop();
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_TRUE(agent->SetDestination({8, 0, 0}));
}

TEST_F(NavScene, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
    Surface(Walled());
    NavAgent* agent = Agent({-8, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // The point lies 0.5 m above the ground; the agent is put down on the mesh, with x unchanged.
    EXPECT_TRUE(agent->Warp({5, 0.5f, 5}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.2f);
    EXPECT_NEAR(agent->transform()->position().x, 5, 1e-3f);
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    // A refused warp leaves the agent where it was.
    EXPECT_NEAR(agent->transform()->position().x, 5, 1e-3f);
}

TEST_F(NavScene, WithoutASurfaceNothingIsFound) {
    NavAgent* agent = Agent({0, 0, 0});
    Frames(1);
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_FALSE(NavigationSystem::SamplePosition({0, 0, 0}, 5));
    EXPECT_EQ(NavigationSystem::CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
    // An agent without a mesh has to get through a frame without being moved.
    Frames(1);
    EXPECT_EQ(agent->transform()->position(), Vector3(0));
}

TEST_F(NavScene, DisablingTheSurfaceTakesItsMeshAway) {
    NavMeshSurface* surface = Surface(Walled());
    EXPECT_TRUE(NavigationSystem::SamplePosition({-8, 0, 0}, 1));
    surface->SetEnabled(false);
    // No frame runs between the switch and this check, so the mesh must go within SetEnabled
    // itself, and come back the same way.
    EXPECT_FALSE(NavigationSystem::SamplePosition({-8, 0, 0}, 1));
    surface->SetEnabled(true);
    EXPECT_TRUE(NavigationSystem::SamplePosition({-8, 0, 0}, 1));
    surface->ClearWalkableMeshes();
    // With no walkable meshes Rebuild reports failure, and the earlier mesh does not stay in use.
    EXPECT_FALSE(surface->Rebuild());
    EXPECT_FALSE(NavigationSystem::SamplePosition({-8, 0, 0}, 1));
}

}  // namespace
}  // namespace tv::test
