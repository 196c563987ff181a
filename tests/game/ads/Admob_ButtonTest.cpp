/*
 * Checks which button presses lead to an interstitial and when a rewarded video pays gold. The
 * fixture builds the reward panel, the button component and a paint screen; a test shows an ad,
 * ends it with Finish or Close, and reads the profile, the panel and the log for the outcome.
 * Between two ads the tests run 70 frames, so that the next one is there to show.
 */
#include "game/ads/Admob_Button.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/ReklamSikligiAyarlama.h"
#include "game/paint/PaintCar.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace tv::test {
namespace {

class AdmobButton : public GameTest {
protected:
    AdmobButton() {
        AdService::SetFill(true);
        panel = GameObject::Create("RewardVideoPanel");
        buttons = GameObject::Create("Canvas")->AddComponent<Admob_Button>();
        buttons->rewardVideoPanel = panel;
        buttons->carPaint = GameObject::Create("PaintScreen")->AddComponent<PaintCar>();
        Frames(1);
        ad = &AdService::Instance();
    }
    Button* Pressed(const std::string& name) { return GameObject::Create(name)->AddComponent<Button>(); }
    // The gold video from its panel, seen to the end or closed early.
    void WatchGoldVideo(bool toTheEnd) {
        buttons->OpenCloseRewardVideoPanel(true);
        buttons->ShowRewardedVideo();
        // A failed assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_EQ(ad->showing(), AdKind::Rewarded);
        toTheEnd ? ad->Finish() : ad->Close();
    }
    GameObject* panel;
    Admob_Button* buttons;
    AdService* ad;
};

// A higher level lets more buttons through: City is held back at 1 and passes at 2, Start passes
// from 3, and Save is seen to pass at 4. Desert2 and City_Night pass even at 1, and level 0 does
// not hold City back. The level is static, so each case sets it before asking.
TEST_F(AdmobButton, TheGateFollowsTheRemoteLevel) {
    struct Case {
        int level;
        const char* button;
        bool shows;
    };
    for (const Case& c :
         {Case{1, "City", false}, Case{1, "Start", false}, Case{1, "Save", false},
          Case{1, "SnowyMountains", false}, Case{1, "Desert2", true}, Case{1, "City_Night", true},
          Case{2, "City", true}, Case{2, "Start", false}, Case{2, "Save", false}, Case{3, "Start", true},
          Case{4, "Save", true}, Case{5, "Start", true}, Case{0, "City", true}}) {
        ReklamSikligiAyarlama::ReklamSikligi = c.level;
        EXPECT_EQ(Admob_Button::ReklamButonAyari(c.button), c.shows) << c.level << " " << c.button;
    }
}

TEST_F(AdmobButton, APressThroughTheGateShowsACardUnlessAdsAreOff) {
    buttons->ShowInterstitial(*Pressed("City"));
    EXPECT_EQ(ad->showing(), AdKind::Interstitial);
    ad->Finish();
    // At 60 frames a second, 70 frames are about 1.17 s.
    Frames(70);  // the next one is requested 1 s after the card
    Profile::SetInt(ProfileKeys::NoADS, 1);
    buttons->ShowInterstitial(*Pressed("Forest"));
    Frames(2);
    // Still one: the second press came when a new card had had time to load, so it was the no-ads
    // flag that stopped it.
    EXPECT_EQ(ad->interstitialsShown(), 1);
}

TEST_F(AdmobButton, TheGoldVideoWatchedToTheEndPaysOnce) {
    Profile::SetInt(ProfileKeys::PMoney, 50);
    WatchGoldVideo(true);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 150);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestWatchVideoCount), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Log::Contains("handler onRewardedVideoEvent---onRewarded  rewarded: "));

    Frames(70);
    // The first video paid 100 (50 to 150). With the multiplier on, the next pays 300, which makes
    // 450, while the quest still counts it as one video.
    Profile::SetBool(ProfileKeys::VideoADS_RewardMultiply, true);
    WatchGoldVideo(true);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 450);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestWatchVideoCount), 2);
}

TEST_F(AdmobButton, AVideoClosedEarlyPaysNothing) {
    WatchGoldVideo(false);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 0);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestWatchVideoCount), 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Log::Contains("handler onRewardedVideoEvent---onRewardedVideoClosed"));
}

TEST_F(AdmobButton, ThePhonesVideoPaysNoGoldAndTheNextGoldVideoIsRoutedBack) {
    // The phone shows its battery video and routes the reward to itself.
    Admob_Button::isPaintorPhone = true;
    ad->LoadRewardedVideo("battery");
    ASSERT_TRUE(ad->ShowRewardedVideo());
    ad->Finish();
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 0);
    Frames(70);
    // The routing flag is static and still set from the phone's video. Asking for the gold video
    // clears it, or this reward would go unpaid like the last.
    WatchGoldVideo(true);
    EXPECT_FALSE(Admob_Button::isPaintorPhone);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 100);
}

TEST_F(AdmobButton, ADestroyedButtonComponentIsPaidNothing) {
    // The component is gone before the video is even loaded, so the reward has no receiver and the
    // gold stays at 0.
    Destroy(buttons->gameObject());
    Frames(1);
    ad->LoadRewardedVideo("video");
    ASSERT_TRUE(ad->ShowRewardedVideo());
    ad->Finish();
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 0);
}

}  // namespace
}  // namespace tv::test
