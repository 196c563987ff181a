/*
 * Covers the two halves of a star's life. StarSystem looks up a count and a point group for the
 * current mode when it starts, and puts stars on randomly drawn points unless the map has reached
 * its cap. StarCollect then removes a star touched by the car or the character and raises two
 * profile counts, one for the map and one in total. The map's count is stored under the active
 * scene's name, and both halves use it.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/menu/ModeManager.h"
#include "game/menu/StarCollect.h"
#include "game/menu/StarSystem.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <limits>
#include <set>
#include <tuple>

namespace tv::test {
namespace {

// Three groups of spawn points along x: group g's point i stands at (100 g + i, 0, 0).
class StarPlacing : public GameTest {
protected:
    StarPlacing() {
        GameObject* holder = GameObject::Create("Stars");
        spawner = holder->AddComponent<StarSystem>();
        spawner->starTransforms = Points(10);
        // Stars are placed under this object, so its child count is the number of stars placed.
        spawner->stars = holder;
        // The prefab builds nothing, as these tests look only at where stars stand and how many
        // there are.
        spawner->star = std::make_shared<Prefab>(Prefab{"Star", [](GameObject&) {}});
    }
    std::string CountKey() const {
        return ProfileKeys::HadStarCount(Engine::Current()->activeScene()->name());
    }
    Transform& placed() const { return *spawner->stars->transform(); }
    static GameObject* Points(int perGroup) {
        GameObject* points = GameObject::Create("StarTransforms");
        for (int g = 0; g < 3; ++g) {
            GameObject* group = GameObject::Create("Group" + std::to_string(g), points->transform());
            for (int i = 0; i < perGroup; ++i)
                GameObject::Create("Point", group->transform())
                    ->transform()
                    ->SetPosition({100.f * static_cast<float>(g) + static_cast<float>(i), 0, 0});
        }
        return points;
    }

    StarSystem* spawner = nullptr;
};

TEST_F(StarPlacing, EachModePlacesItsCountFromItsGroup) {
    struct Case {
        const char* mode;
        int count, group;
    };
    // Night shares Normal's three stars from group 0, and a name that is not known gets a count of
    // 0.
    const Case cases[] = {
        {"Normal", 3, 0}, {"Portal", 7, 2}, {"Surf", 2, 1}, {"Night", 3, 0}, {"Drift", 0, 0}};
    for (const Case& c : cases) {
        const StarSystem::ModeStars m = StarSystem::ForMode(c.mode);
        EXPECT_EQ(std::tie(m.count, m.group), std::tie(c.count, c.group)) << c.mode;
    }
}

TEST_F(StarPlacing, ThePortalModePlacesSevenStarsOnDistinctPointsOfGroupTwoAndRemovesThePoints) {
    ModeManager::usingMode = "Portal";
    Frames(2);
    ASSERT_EQ(placed().childCount(), 7);
    // Each point of group 2 has its own x from 200 to 209, so seven different values mean that no
    // point was used twice.
    std::set<float> xs;
    for (int i = 0; i < 7; ++i) {
        const Vector3 p = placed().GetChild(i)->position();
        EXPECT_GE(p.x, 200);
        EXPECT_LT(p.x, 210);
        EXPECT_NEAR(Angle(placed().GetChild(i)->rotation(), Quaternion{1, 0, 0, 0}), 0, 1e-3f);
        xs.insert(p.x);
    }
    EXPECT_EQ(xs.size(), 7u);
    // Ten points less the seven used leaves three.
    EXPECT_EQ(spawner->starOrders.size(), 3u);
    EXPECT_FALSE(GameObject::FindAny("StarTransforms"));
}

TEST_F(StarPlacing, TheMapsStarCountCapsThePlacementAndIsNotChanged) {
    struct Case {
        int had;
        int placed;
    };
    // The cap decides whether stars are placed, not how many: at 24 all three still appear, at 25
    // none. The extreme values would overflow if the count were added to or subtracted from the
    // cap carelessly.
    const Case cases[] = {{24, 3},
                          {25, 0},
                          {40, 0},
                          {0, 3},
                          {std::numeric_limits<int>::max(), 0},
                          {std::numeric_limits<int>::min(), 3}};
    Frames(1);  // the spawner's own start, in no mode
    for (const Case& c : cases) {
        SCOPED_TRACE(c.had);
        ModeManager::usingMode = "Normal";
        Profile::SetInt(CountKey(), c.had);
        // A start removes the spawn points it was given, so each row needs a fresh set.
        spawner->starTransforms = Points(10);
        spawner->Start();
        EXPECT_EQ(placed().childCount(), c.placed);
        EXPECT_EQ(Profile::GetInt(CountKey()), c.had);
        // Clears this row's stars so the next row counts its own. The index runs upwards, which
        // relies on destroyed children staying in the list until the frame below.
        for (int i = 0; i < placed().childCount(); ++i) Destroy(placed().GetChild(i)->gameObject());
        Frames(1);
    }
}

TEST_F(StarPlacing, AnUnknownModePlacesNothing) {
    ModeManager::usingMode = "";
    Frames(2);
    EXPECT_EQ(placed().childCount(), 0);
}

TEST_F(StarPlacing, AGroupWithTooFewPointsPlacesWhatItCanAndSaysSo) {
    ModeManager::usingMode = "Portal";
    Destroy(spawner->starTransforms.get());
    // Swapped in before the first frame, because the spawner reads its points when it starts.
    // Portal wants seven, so five points give five stars and a log line.
    spawner->starTransforms = Points(5);
    Frames(2);
    EXPECT_EQ(placed().childCount(), 5);
    EXPECT_TRUE(Log::Contains("fewer spawn points"));
}

TEST_F(StarPlacing, AMapAtItsCapDoesNotMindAShortGroup) {
    ModeManager::usingMode = "Surf";
    Profile::SetInt(CountKey(), StarSystem::kMapStarCap);
    Destroy(spawner->starTransforms.get());
    // Surf wants two stars and its group is empty, but at the cap none are due, so nothing is
    // reported as short.
    spawner->starTransforms = Points(0);
    Frames(2);
    EXPECT_EQ(placed().childCount(), 0);
    EXPECT_FALSE(Log::Contains("fewer spawn points"));
}

class StarCollecting : public GameTest {
protected:
    static StarCollect* Star(const Vector3& at) {
        GameObject* g = GameObject::Create("Star");
        g->transform()->SetPosition(at);
        auto* reach = g->AddComponent<SphereCollider>();
        reach->SetTrigger(true);
        reach->SetRadius(1);
        return g->AddComponent<StarCollect>();
    }
    // A body with two colliders on children, as a car's colliders hang under its root.
    static void Visitor(const std::string& name, const char* tag, const Vector3& at) {
        GameObject* root = GameObject::Create(name);
        root->tag = tag;
        root->transform()->SetPosition(at);
        root->AddComponent<Rigidbody>()->SetUseGravity(false);
        // Two colliders touch the star in one visit, which would count it twice if collecting were
        // not limited to once.
        for (int i = 0; i < 2; ++i)
            GameObject::Create("Part", root->transform())->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    }
    std::string CountKey() const {
        return ProfileKeys::HadStarCount(Engine::Current()->activeScene()->name());
    }
};

TEST_F(StarCollecting, TheCarOrTheCharacterCollectsTheStarOnce) {
    struct Case {
        const char* name;
        const char* tag;
        bool collects;
    };
    // The car is known by its tag and the character by its name; Racer has neither and must leave
    // its star alone.
    const Case cases[] = {
        {"Car", "PlayerCar", true}, {"MainMale_Free", "Untagged", true}, {"Racer", "Untagged", false}};
    Profile::SetInt(CountKey(), 3);
    // A Ref tests as empty once its object is destroyed, which is how the loop below sees that a
    // star was collected.
    std::vector<Ref<GameObject>> stars;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Stars stand 20 apart with a reach of 1, so a visitor touches just its own.
        const Vector3 at{20.f * static_cast<float>(i), 0, 0};
        stars.emplace_back(Star(at)->gameObject());
        Visitor(cases[i].name, cases[i].tag, at + Vector3{0, 0.5f, 0});
    }
    Frames(3);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(!stars[i], cases[i].collects) << cases[i].name;
    // Two of the three visitors collect, so the map goes from 3 to 5 and the total from 0 to 2.
    EXPECT_EQ(Profile::GetInt(CountKey()), 5);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::TotalStarCount), 2);
}

TEST_F(StarCollecting, TheMapsCountStaysAtItsCap) {
    Profile::SetInt(CountKey(), StarSystem::kMapStarCap);
    StarCollect* star = Star({0, 0, 0});
    star->Collect();
    // The second call on the same star adds nothing, so the total is 1. The first call still
    // raises the total although the map's count is held at its cap.
    star->Collect();
    EXPECT_EQ(Profile::GetInt(CountKey()), StarSystem::kMapStarCap);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::TotalStarCount), 1);
}

}  // namespace
}  // namespace tv::test
