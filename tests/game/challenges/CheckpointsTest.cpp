#include "game/challenges/Checkpoints.h"

#include "tests/game/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/challenges/RacingSystem.h"
#include "game/challenges/RoadDetector.h"
#include "game/character/DetectBody.h"
#include "packages/vehicle/AIRacer.h"

#include <string>
#include <vector>

namespace tv::test {
namespace {

TEST(CheckpointOrder, AdvancesAndWrapsAfterTheLast) {
    const struct {
        int order, count, next;
    } cases[] = {{0, 4, 1}, {2, 4, 3}, {3, 4, 0}, {0, 1, 0}, {7, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Checkpoints::NextOrder(c.order, c.count), c.next) << c.order << "/" << c.count;
}

// A track of four checkpoints (only the first live) and a car with two collider copies.
class CheckpointsTest : public GameTest {
protected:
    CheckpointsTest() {
        GameObject* track = GameObject::Create("RoadDetectors");
        for (int i = 0; i < 4; ++i) {
            GameObject* c = GameObject::Create("RoadDetector" + std::to_string(i), track->transform());
            c->AddComponent<MeshRenderer>(MeshBuilders::Box({1, 1, 1}), nullptr)->SetEnabled(i == 0);
            detectors.push_back(c->AddComponent<RoadDetector>());
            GameObject::Create("Marker", c->transform());
            GameObject::Create("PlayerCol", c->transform())->SetActive(i == 0);
            GameObject::Create("AICol", c->transform());
        }
        car = GameObject::Create("Car");
        car->tag = "PlayerCar";
        GameObject* holder = GameObject::Create("Colliders", car->transform());
        body = GameObject::Create("Body(Clone)", holder->transform())->AddComponent<DetectBody>();
        chassis = GameObject::Create("Chassis(Clone)", holder->transform())->AddComponent<DetectBody>();
    }
    GameObject* Col(int checkpoint, const char* which) {
        return detectors[static_cast<size_t>(checkpoint)]->transform()->Find(which)->gameObject();
    }
    // The player's car reaches checkpoint i's trigger, as its body and its chassis both report it.
    void PlayerAt(int i) {
        GameObject* col = Col(i, "PlayerCol");
        if (!col->activeSelf()) return;  // a trigger that is off reports nothing
        Checkpoints::PassByPlayer(*body, *col);
        Checkpoints::PassByPlayer(*chassis, *col);
    }
    std::vector<RoadDetector*> detectors;
    GameObject* car = nullptr;
    DetectBody* body = nullptr;
    DetectBody* chassis = nullptr;
};

TEST_F(CheckpointsTest, ThePlayerCountsTheLiveCheckpointsInOrder) {
    const struct {
        int at;
        int count, opened;
    } steps[] = {
        {2, 0, 0},                                   // skipped ahead: not live, nothing counts
        {0, 1, 1}, {0, 1, 1},                        // the passed one is off at once
        {1, 2, 2}, {3, 2, 2}, {2, 3, 3}, {3, 4, 0},  // the last opens the first again
        {0, 5, 1},
    };
    for (const auto& s : steps) {
        PlayerAt(s.at);
        EXPECT_EQ(body->totalTouchedCol, s.count) << "at " << s.at;
        EXPECT_EQ(body->openedDetectorOrder, s.opened) << "at " << s.at;
    }
    EXPECT_EQ(chassis->totalTouchedCol, 0);  // the car's body detector alone keeps the count
    // The one now live is lit; the ones passed are dark.
    EXPECT_TRUE(detectors[1]->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(detectors[2]->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(Col(1, "PlayerCol")->activeSelf());
    EXPECT_FALSE(Col(0, "PlayerCol")->activeSelf());
}

TEST_F(CheckpointsTest, AComputerCarCountsEachCheckpointOnceInItsAI) {
    GameObject* rival = GameObject::Create("AI_M3-E46");
    auto* ai = rival->AddComponent<AIRacer>();
    for (int i : {0, 0, 1, 1, 0}) Checkpoints::PassByAIRacer(*ai, *Col(i, "AICol"));
    EXPECT_EQ(ai->totalTouchedCol, 3);
    Checkpoints::PassByAIRacer(*ai, *Col(2, "PlayerCol"));
    EXPECT_EQ(ai->totalTouchedCol, 3);
}

TEST_F(CheckpointsTest, ACheckpointIsDoneWhenEveryRacerPassedAndRearmsLater) {
    RoadDetector& d = *detectors[0];
    d.DestroyDetector(false);
    EXPECT_TRUE(Col(0, "AICol")->activeSelf());
    d.DestroyDetector(false);
    EXPECT_FALSE(Col(0, "AICol")->activeSelf());  // both computer cars through
    EXPECT_FALSE(d.isDone);
    d.DestroyDetector(true);
    EXPECT_FALSE(Col(0, "PlayerCol")->activeSelf());
    EXPECT_TRUE(d.isDone);
    EXPECT_EQ(d.destroyCounter, 3);
    d.DestroyDetector(true);  // done: nothing more counts
    EXPECT_EQ(d.destroyCounter, 3);
    Frames(11 * 60);
    EXPECT_FALSE(d.isDone);
    EXPECT_EQ(d.destroyCounter, 0);
}

TEST_F(CheckpointsTest, InATournamentOneComputerCarAndThePlayerCompleteACheckpoint) {
    RacingSystem::isInTournament = true;
    RoadDetector& d = *detectors[1];
    d.DestroyDetector(false);
    EXPECT_FALSE(Col(1, "AICol")->activeSelf());
    d.DestroyDetector(true);
    EXPECT_TRUE(d.isDone);
    EXPECT_EQ(d.aiCarCount, 1);
}

}  // namespace
}  // namespace tv::test
