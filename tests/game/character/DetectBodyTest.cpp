/*
 * Checks how DetectBody gathers the named parts of a car and which trigger contacts it reports.
 * The parts end up in its childs list, and the character's control finds a door and a target
 * accordingly; contacts are announced through a hook list shared by all detectors.
 */
#include "OnFootFixture.h"

#include <algorithm>

namespace tv::test {
namespace {

std::vector<std::string> Names(const DetectBody& d) {
    std::vector<std::string> out;
    for (const auto& part : d.childs)
        if (part) out.push_back(part->name);
    return out;
}

TEST_F(OnFootTest, EveryColliderCopyOfACarCollectsItsNamedParts) {
    Load();
    for (const char* copy : {"Colliders/Body(Clone)", "Colliders/Chassis(Clone)"})
        ASSERT_NE(PartOf(cars[0], copy)->GetComponent<DetectBody>(), nullptr) << copy;
    const auto names = Names(*PartOf(cars[0], "Colliders/Body(Clone)")->GetComponent<DetectBody>());
    // The root by its tag, then the parts in tree order; "Driver" and "Chassis" are not parts.
    const std::vector<std::string> expected{"Car0",         "Body",          "Target",       "Door",
                                            "SittingPlace", "IKPosition",    "LeftHandGoal", "RightHandGoal",
                                            "LeftFootGoal", "RightFootGoal", "LookPos",      "Body(Clone)"};
    EXPECT_EQ(names, expected);
}

TEST_F(OnFootTest, AnInactivePartIsNotCollected) {
    Load();
    PartOf(cars[0], "Door")->SetActive(false);
    auto* detector = PartOf(cars[0], "Colliders/Body(Clone)")->GetComponent<DetectBody>();
    // Gathers again after the door was hidden; the list must then be without it.
    detector->DeleteUnusedChilds();
    const auto names = Names(*detector);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Door"), 0);
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    // The same seen from the character: having entered the car's trigger, it finds a target but no
    // door.
    control->CalculateNearestTarget();
    EXPECT_FALSE(control->door);
    EXPECT_TRUE(control->target);
}

TEST(DetectBodyNames, ExactNamesOnly) {
    for (const char* n : {"Door", "Body(Clone)", "BodyBike", "Hiter", "SittingPlaceBike", "IKPositionBike"})
        EXPECT_TRUE(DetectBody::IsPartName(n)) << n;
    // Wrong case, a doubled suffix, an unlisted name, an empty one and a trailing digit: near
    // matches do not count.
    for (const char* n : {"door", "Body(Clone)(Clone)", "Driver", "", "TargetBike2"})
        EXPECT_FALSE(DetectBody::IsPartName(n)) << n;
}

struct ContactCase {
    const char* other;
    const char* rootTag;
    // An int rather than the enum, so that -1 can stand for no report.
    int expected;  // the contact reported, or -1 for none
};

TEST_F(OnFootTest, TheBodyReportsCheckpointsAndTheFinishButNeverTheCharacter) {
    Load();
    std::vector<int> seen;
    // The hook holds a reference to the local list above, so it has to be removed before this test
    // returns.
    const int hook = DetectBody::contactHooks().Add(
        [&](DetectBody&, DetectBody::Contact c, GameObject&) { seen.push_back(static_cast<int>(c)); });
    auto* detector = PartOf(cars[0], "Colliders/Body(Clone)")->GetComponent<DetectBody>();
    const ContactCase cases[] = {
        {"MainMale_Free", "PlayerCar", -1},
        {"PlayerCol", "PlayerCar", static_cast<int>(DetectBody::Contact::PlayerCheckpoint)},
        {"PlayerCol", "Untagged", -1},
        {"AICol", "Untagged", static_cast<int>(DetectBody::Contact::AICheckpoint)},
        {"AICol", "PlayerCar", -1},
        {"Finish", "PlayerCar", static_cast<int>(DetectBody::Contact::Finish)},
        {"Finish", "Untagged", static_cast<int>(DetectBody::Contact::Finish)},
        {"Lamp", "PlayerCar", -1},
    };
    for (const ContactCase& c : cases) {
        seen.clear();
        // The root's tag decides: PlayerCol counts for the player's car alone, AICol for a car not
        // tagged so, and Finish for both.
        cars[0]->tag = c.rootTag;
        GameObject* other = GameObject::Create(c.other);
        auto* box = other->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        detector->OnTriggerEnter(*box);
        // Comparing whole lists also catches a contact that is reported twice.
        EXPECT_EQ(seen, c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected})
            << c.other << " " << c.rootTag;
        Destroy(other);
    }
    DetectBody::contactHooks().Remove(hook);
}

}  // namespace
}  // namespace tv::test
