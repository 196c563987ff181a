/*
 * Checks the parking challenge from the stored level number to the paid reward. Apart from the
 * level index test, the cases run in the loaded city: they accept the offer, let the level build
 * over several frames, then put the car on a cone or the finish and read the profile, the menu
 * panel and the ads shown. Levels can be edited in place between an Exit and the next Accept,
 * because each build reads the level's point lists again. Ad filling is a static switch, so the
 * tests that turn it on turn it off at the end.
 */
#include "ParkingFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/AdService.h"
#include "game/ads/AdFlows.h"

#include <array>
#include <climits>

namespace tv::test {
namespace {

using ParkingLevelIndex = GameTest;

// The index is zero-based, so with 12 levels a stored 12 or 1000 reads as 11 and any negative as
// 0; a list of one level leaves only 0.
TEST_F(ParkingLevelIndex, AStoredLevelOutsideTheListReadsAsItsNearestEnd) {
    struct Case {
        int stored, count, expected;
    };
    constexpr std::array<Case, 7> kCases{{{0, 12, 0},
                                          {11, 12, 11},
                                          {12, 12, 11},
                                          {1000, 12, 11},
                                          {-1, 12, 0},
                                          {INT_MIN, 12, 0},
                                          {INT_MAX, 1, 0}}};
    for (const Case& c : kCases) {
        Profile::SetInt(ProfileKeys::ParkLevel, c.stored);
        EXPECT_EQ(ParkingSystem::StoredLevel(c.count), c.expected) << c.stored << " of " << c.count;
    }
    // Unclamped (no levels known), the offer's figure stops at the top of the range.
    EXPECT_EQ(ParkingSystem::OfferReward(INT_MAX), INT_MAX);
}

TEST_F(ParkingTest, BuildingTakesAFramePerPropAndPerUnknownGroupThenASecond) {
    const int pool = GameObject::FindAny("RoadCone_A")->transform()->childCount();
    auto& cones = Points(0, "RoadCone_A");
    ASSERT_EQ(static_cast<int>(cones.size()), pool);  // the first level uses the whole pool
    const int plain = Accept();
    // One frame for each prop, then 60 frames for the second; the margin of two absorbs frames at
    // either end. The later build is compared with this measured count instead, so a difference of
    // one frame shows.
    EXPECT_NEAR(plain, pool + 60, 2);
    parking->Exit();

    // A group outside the prop table waits a frame; points beyond the pool are left out at once.
    GameObject::Create("Lampposts", GameObject::FindAny("ParkObjects")->transform())
        ->transform()
        ->SetAsFirstSibling();
    // These go into the live level's own list, so the next build has three more points than the
    // pool has cones. They must cost no frames and create no objects.
    for (int i = 0; i < 3; ++i) cones.push_back(cones.front());
    EXPECT_EQ(Accept(), plain + 1);
    EXPECT_EQ(GameObject::FindAny("RoadCone_A")->transform()->childCount(), pool);
    EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(ParkingTest, ContainersAndThePlatformDeckTakeTheirTagFromTheLevel) {
    constexpr int kContainers = 5, kPlatform = 8;  // the parallel parking and the platform levels
    Profile::SetInt(ProfileKeys::ParkLevel, kContainers);
    Accept();
    EXPECT_EQ(GameObject::FindAny("container 1 (0)")->tag, ParkingSystem::kCrashTag);
    parking->Exit();
    // The same pooled container was tagged as a crash object by the last build, so the next one
    // has to overwrite the tag, not merely add it.
    Points(kContainers, "container1").front()->tag = "Untagged";
    Accept();
    EXPECT_EQ(GameObject::FindAny("container 1 (0)")->tag, "Untagged");
    parking->Exit();

    Profile::SetInt(ProfileKeys::ParkLevel, kPlatform);
    Accept();
    GameObject* deck = GameObject::FindAny("wooden_platform_2 (0)")->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(deck->tag, "Untagged");
    parking->Exit();
    // For the platform the tag sits on the first child, in the level's point as well as in the
    // prop. The deck pointer is kept across the rebuild, which relies on the pool reusing its
    // objects.
    Points(kPlatform, "wooden_platform_2").front()->transform()->GetChild(0)->gameObject()->tag =
        ParkingSystem::kCrashTag;
    Accept();
    EXPECT_EQ(deck->tag, ParkingSystem::kCrashTag);
}

TEST_F(ParkingTest, EveryCarRaisesTheCrashFlagAndALevelStartsWithoutAnEarlierOne) {
    GameObject* cone = GameObject::Create("RoadsideCone");
    cone->tag = ParkingSystem::kCrashTag;
    cone->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
    cone->transform()->SetPosition(car->transform()->position() + Vector3{0, 0.5f, 3});
    // The cone stands 3 units ahead, and at 6 units a second the car reaches it well within the 60
    // frames allowed.
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 6});
    for (int i = 0; i < 60 && !ParkingSystem::isCrashed; ++i) Frames(1);
    EXPECT_TRUE(ParkingSystem::isCrashed);  // free driving: nobody consumes it
    EXPECT_FALSE(ParkingSystem::isInParking);
    Accept();
    // Accept runs ten more frames after the car is back, so a flag left over from the cone would
    // have had time to open the menu.
    EXPECT_FALSE(ParkingSystem::isCrashed);
    EXPECT_FALSE(GameObject::FindAny("ParkingMenu_Panel")->activeSelf());
    EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(ParkingTest, AVideoWatchedForAnotherFeatureSkipsNoLevel) {
    AdService::SetFill(true);
    Accept();
    // Offset sideways by 0.8 so that the car's body overlaps the cone, and the crash opens the
    // menu.
    Place(At("RoadCone_A (2)", {0.8f, 0.3f, 0}));
    Frames(3);
    ASSERT_TRUE(GameObject::FindAny("ParkingMenu_Panel")->activeSelf());
    AdService& ad = ad_flows::Sdk();
    // Loaded and shown straight through the ad service, so the parking system never asked for this
    // video and its completion must not count as a skip.
    ad.LoadRewardedVideo("another-feature");
    Frames(2);
    ASSERT_TRUE(ad.ShowRewardedVideo());
    ad.Finish();
    Frames(3);
    EXPECT_TRUE(GameObject::FindAny("ParkingMenu_Panel")->activeSelf());
    EXPECT_EQ(Profile::GetInt(ProfileKeys::ParkLevel), 0);

    parking->SkipLevelRewardedVideo();
    Frames(2);
    ASSERT_EQ(ad.showing(), AdKind::Rewarded);
    ad.Finish();
    Frames(200);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::ParkLevel), 1);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), 10600);
    AdService::SetFill(false);
}

TEST_F(ParkingTest, EverySecondRestartOrResetShowsAnInterstitialUnlessTheyAreSwitchedOff) {
    AdService::SetFill(true);
    AdService& ad = ad_flows::Sdk();
    Accept();
    for (const int noAds : {0, 1}) {
        Profile::SetInt(ProfileKeys::NoADS, noAds);
        const int before = ad.interstitialsShown();
        for (int press = 1; press <= 4; ++press) {
            // Restarts and resets take turns, which shows that they share one counter: presses 2
            // and 4 each bring an ad, though both are resets.
            if (press % 2 == 1)
                parking->Restart();
            else
                parking->RefreshFunction();
            Frames(3);
            // An ad left open would still be showing at the next press.
            if (ad.showing() != AdKind::None) ad.Finish();
        }
        EXPECT_EQ(ad.interstitialsShown() - before, noAds ? 0 : 2) << "NoADS " << noAds;
        EXPECT_EQ(parking->restartClickCounter, 0);
    }
    EXPECT_EQ(parking->restartReward, 4 * 500);  // the two restarts of each round; resets add nothing
    AdService::SetFill(false);
}

TEST_F(ParkingTest, TheRewardSaturatesInsteadOfWrappingRound) {
    // Only 100 below the maximum, so the level's reward would overflow; the sum stops at INT_MAX
    // and the level still advances.
    Profile::SetInt(ProfileKeys::Money, INT_MAX - 100);
    Accept();
    Place(At("Finish"));
    Frames(200);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), INT_MAX);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::ParkLevel), 1);
}

}  // namespace
}  // namespace tv::test
