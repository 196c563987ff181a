// The motorbike templates: names, tag, and the rider's points where a rider fits.
#include "content/prefabs/bikes/BikePrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/GameTest.h"

namespace tv::test {
namespace {

// Checks bikes placed at the origin without rotation, so a part's world position can be read as
// the bike's own coordinates: +z ahead, -x to the left.
class BikePrefabs : public GameTest {
protected:
    static Transform* Part(GameObject* bike, const char* name) {
        return FindDeepChild(bike->transform(), name);
    }
};

TEST_F(BikePrefabs, ThreeBikesAreRegisteredByName) {
    const auto& bikes = bikes::BikePrefabs();
    ASSERT_EQ(bikes.size(), 3u);
    // Compared index by index, so the registration order is part of the check; the prefab's name
    // only has to contain the text.
    const char* names[] = {"Bike1", "Bike2", "Bike3"};
    for (size_t i = 0; i < bikes.size(); ++i) {
        EXPECT_NE(bikes[i].name.find(names[i]), std::string::npos);
        EXPECT_TRUE(Resources::Load<Prefab>(bikes[i].name));
    }
}

TEST_F(BikePrefabs, EveryBikeHasTheRidersPointsWhereARiderFits) {
    for (const Prefab& prefab : bikes::BikePrefabs()) {
        SCOPED_TRACE(prefab.name);
        // Emptied for each bike, so that the log check below sees only what this bike's creation
        // and part lookups wrote.
        Log::Clear();
        GameObject* bike = Instantiate(prefab, Vec3::zero, kIdentity);
        EXPECT_EQ(bike->tag, "PlayerBike");
        // A missing part ends the test here, because the lines below dereference these parts
        // without checking.
        for (const char* name : {"BodyBike", "TargetBike", "SittingPlaceBike", "IKPositionBike",
                                 "Righthandle", "Lefthandle", "Rightfoot", "Leftfoot", "Hiter", "CrashSound"})
            ASSERT_NE(Part(bike, name), nullptr) << name;
        // The message is evaluated only on failure, so front() is not called on an empty log.
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();

        GameObject* body = Part(bike, "BodyBike")->gameObject();
        const Bounds shell = body->GetComponent<MeshRenderer>()->mesh->bounds;
        // The seat point is the rider's root; the riding figure's hips are 0.78 m above it.
        const Vector3 anchor = Part(bike, "SittingPlaceBike")->position();
        EXPECT_EQ(Part(bike, "IKPositionBike")->position(), anchor);
        const Vector3 seat = anchor + Vector3{0, 0.78f, 0};
        // The sampled point is 0.78 - 0.1 = 0.68 m above the rider's root.
        EXPECT_TRUE(shell.Contains(seat - Vector3{0, 0.1f, 0})) << "the saddle just under the hips";
        EXPECT_NEAR(seat.x, 0, 1e-4f);
        // Grips ahead of and above the seat, one each side; feet below it.
        const Vector3 left = Part(bike, "Lefthandle")->position(),
                      right = Part(bike, "Righthandle")->position();
        EXPECT_LT(left.x, -0.2f);
        EXPECT_GT(right.x, 0.2f);
        for (const Vector3& grip : {left, right}) {
            EXPECT_GT(grip.z, seat.z + 0.3f);
            // The grips may be up to 0.15 m lower than the hips, which leaves room for low
            // sporting bars.
            EXPECT_GT(grip.y, seat.y - 0.15f);
        }
        EXPECT_LT(Part(bike, "Leftfoot")->position().x, 0);
        EXPECT_GT(Part(bike, "Rightfoot")->position().x, 0);
        for (const char* foot : {"Leftfoot", "Rightfoot"})
            EXPECT_LT(Part(bike, foot)->position().y, seat.y - 0.3f);
        // Mounted from the left, on the ground.
        const Vector3 mount = Part(bike, "TargetBike")->position();
        // The mounting point must clear the shell's left side by more than 0.2 m, so the rider
        // does not start inside the bike.
        EXPECT_LT(mount.x, shell.min().x - 0.2f);
        EXPECT_LT(mount.y, 0.2f);

        auto* trigger = body->GetComponent<BoxCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_TRUE(body->GetComponent<NavObstacle>());
        auto* crash = Part(bike, "CrashSound")->gameObject()->GetComponent<AudioSource>();
        ASSERT_TRUE(crash);
        // With playOnAwake set, the crash would be heard as soon as the bike appeared.
        EXPECT_FALSE(crash->playOnAwake);
    }
}

// Indices follow the registration order that ThreeBikesAreRegisteredByName pins down: 0 is Bike1
// and 2 is Bike3. Reordering the prefabs breaks the comparisons here.
TEST_F(BikePrefabs, TheStylesDiffer) {
    // The sport bike is the lowest at the bars, the dirt bike the tallest in the saddle.
    std::vector<Vector3> grips, seats;
    for (const Prefab& prefab : bikes::BikePrefabs()) {
        GameObject* bike = Instantiate(prefab, Vec3::zero, kIdentity);
        grips.push_back(Part(bike, "Righthandle")->position());
        seats.push_back(Part(bike, "SittingPlaceBike")->position());
    }
    // Only the extremes are compared; nothing is required between the grips of bikes 1 and 2 or
    // between the seats of bikes 0 and 1.
    EXPECT_LT(grips[0].y, grips[1].y);
    EXPECT_LT(grips[0].y, grips[2].y);
    EXPECT_GT(seats[2].y, seats[0].y);
    EXPECT_GT(seats[2].y, seats[1].y);
}

}  // namespace
}  // namespace tv::test
