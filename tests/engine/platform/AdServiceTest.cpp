/*
 * Plays ads inside a running Engine and checks when they load, how they pause the game, when they
 * end and whom they reward. A test asks for a load, shows the card, then moves time on with Frames
 * or Real, or ends the card by hand. Results are read from the service's counters, from scene
 * objects found by name, and from the calls list that Listen's callbacks fill.
 */
#include "engine/platform/AdService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// Serves as the component that listeners are tied to, and as a probe: its count stands still while
// the game is paused.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        Log::SetEcho(false);
        AdService::SetFill(true);
        owner = GameObject::Create("Owner")->AddComponent<Counter>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
    // Runs frames until `seconds` of real time have passed.
    void Real(double seconds) {
        // The end is measured on the unscaled clock because the scaled one stops while a card is
        // up, and the loop would then never finish. The 1e-9 keeps rounding in the summed frame
        // times from adding one more frame.
        const double end = Time::unscaledTime + seconds;
        while (Time::unscaledTime < end - 1e-9) engine.Frame(1.f / 60.f);
    }
    // A listener on `who` that records its calls as "tag:event".
    void Listen(Component& who, const std::string& tag) {
        ad.AddRewardedVideoEventListener(
            who, [this, tag](const std::string& e, const std::string&) { calls.push_back(tag + ":" + e); });
    }
    // Declared first so that the engine exists before the service is fetched and before the
    // constructor body creates owner.
    Engine engine;
    AdService& ad = AdService::Instance();
    Counter* owner;
    std::vector<std::string> calls;
};

TEST_F(AdServiceTest, RequestsLoadAfterTheDelayOnlyWhileFillIsOn) {
    AdService::SetLoadDelay(0.5);
    ad.LoadInterstitial();
    Real(0.4);
    EXPECT_FALSE(ad.IsInterstitialLoaded());
    // 0.4 + 0.15 = 0.55 s, just past the 0.5 s delay.
    Real(0.15);
    EXPECT_TRUE(ad.IsInterstitialLoaded());

    AdService::SetFill(false);
    ad.LoadRewardedVideo("video");
    Real(2);
    EXPECT_FALSE(ad.IsRewardedVideoLoaded());
    EXPECT_FALSE(ad.ShowRewardedVideo());
    // A request made without fill stays unanswered when fill comes back.
    AdService::SetFill(true);
    Real(1);
    EXPECT_FALSE(ad.IsRewardedVideoLoaded());
}

TEST_F(AdServiceTest, ACardPausesTheGameAndEndsByItselfOnRealTime) {
    ad.LoadInterstitial();
    // Lets the game run first, so that the values saved below come from a game in motion.
    Frames(2);
    const int updates = owner->updates;
    const double gameTime = Time::time;
    ASSERT_TRUE(ad.ShowInterstitial());
    EXPECT_FALSE(ad.ShowInterstitial());  // one card at a time, and it was used
    GameObject* screen = GameObject::FindAny("AdScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeInHierarchy());
    EXPECT_FALSE(GameObject::FindAny("CloseAd")->activeInHierarchy());
    // The close button is hidden at first and must have appeared by 1.05 s.
    Real(1.05);
    EXPECT_TRUE(GameObject::FindAny("CloseAd")->activeInHierarchy());
    // 1.05 + 3.9 = 4.95 s: the card is still up, with no Update and no game time since it opened.
    // The next 0.1 s reaches 5.05 s, by which time it has closed unaided.
    Real(3.9);
    EXPECT_EQ(ad.showing(), AdKind::Interstitial);
    EXPECT_EQ(owner->updates, updates);
    EXPECT_EQ(Time::time, gameTime);
    Real(0.1);
    EXPECT_EQ(ad.showing(), AdKind::None);
    EXPECT_FALSE(screen->activeInHierarchy());
    Frames(1);
    EXPECT_GT(owner->updates, updates);
    EXPECT_GT(Time::time, gameTime);
    EXPECT_EQ(ad.interstitialsShown(), 1);
}

TEST_F(AdServiceTest, AVideoWatchedToTheEndRewardsEveryListenerInOrder) {
    auto* second = GameObject::Create("Second")->AddComponent<Counter>();
    Listen(*owner, "a");
    Listen(*second, "b");
    ad.LoadRewardedVideo("video");
    ASSERT_TRUE(ad.ShowRewardedVideo());
    EXPECT_EQ(ad.showing(), AdKind::Rewarded);
    Real(5);
    // The whole list is compared, so a closed event after a full viewing would fail here too.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:onRewarded", "b:onRewarded"}));
    EXPECT_EQ(ad.rewardedShown(), 1);
    // Two listeners were told, yet one video counts as one reward.
    EXPECT_EQ(ad.rewardsPaid(), 1);
}

TEST_F(AdServiceTest, AVideoClosedEarlyPaysNothing) {
    Listen(*owner, "a");
    ad.LoadRewardedVideo("video");
    ASSERT_TRUE(ad.ShowRewardedVideo());
    // Half a second less than the 5 s that earns the reward in the test above.
    Real(4.5);
    ad.Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:onRewardedVideoClosed"}));
    EXPECT_EQ(ad.rewardsPaid(), 0);
    EXPECT_FALSE(engine.paused());
}

TEST_F(AdServiceTest, RemovedListenersAndThoseOfDestroyedComponentsAreNeverCalled) {
    auto* gone = GameObject::Create("Gone")->AddComponent<Counter>();
    auto* removed = GameObject::Create("Removed")->AddComponent<Counter>();
    Listen(*gone, "gone");
    const auto id =
        ad.AddRewardedVideoEventListener(*removed, [&](auto&, auto&) { calls.push_back("removed"); });
    Listen(*owner, "kept");
    ad.RemoveRewardedVideoEventListener(id);
    // This listener is never removed by id; destroying its component has to be enough.
    Destroy(gone->gameObject());
    Frames(1);
    ad.LoadRewardedVideo("video");
    ASSERT_TRUE(ad.ShowRewardedVideo());
    // Ends the video as watched without running the frames it would take.
    ad.Finish();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:onRewarded"}));
}

TEST_F(AdServiceTest, TheCardTakesEveryTouch) {
    // A button-sized panel on a canvas drawn late, which would otherwise take touches first.
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<RectTransform>()->Stretch();
    menu->AddComponent<Canvas>()->sortOrder = 1000;
    GameObject* panel = GameObject::Create("Panel", menu->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>();
    ad.LoadInterstitial();
    ASSERT_TRUE(ad.ShowInterstitial());
    // No frame runs between showing the card and the raycasts, so the layout is brought up to date
    // by hand.
    UiSystem::Get()->Layout();
    // Two points near opposite corners and the one midway between them.
    for (const Vector2 at : {Vector2{5, 5}, Vector2{640, 360}, Vector2{1275, 715}}) {
        Graphic* top = EventSystem::Raycast(at);
        ASSERT_NE(top, nullptr);
        // The hit may be any graphic within the card, so the root's name is compared.
        EXPECT_EQ(top->transform()->root()->gameObject()->name, "AdScreen");
    }
    ad.Close();
    UiSystem::Get()->Layout();
    // The panel gets the touch once the card is gone, which shows that it was the card that held
    // it back.
    EXPECT_EQ(EventSystem::Raycast({640, 360})->gameObject(), panel);
}

}  // namespace
}  // namespace tv
