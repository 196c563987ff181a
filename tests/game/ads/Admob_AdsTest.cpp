/*
 * Checks that the audio object and its single ad component outlive a scene load, and that its
 * interstitial is shown even with the no-ads flag set.
 */
#include "game/ads/Admob_Ads.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AdService.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace tv::test {
namespace {

class AdmobAds : public GameTest {};

TEST_F(AdmobAds, OneAudioSourceSurvivesSceneLoadsAndShowsTheRaceInterstitialDespiteNoAds) {
    if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
    app_->engine().LoadSceneNow("Empty");
    GameObject* first = Admob_Ads::AudioSource();
    // Loading a scene unloads ordinary objects, so getting the same pointer back afterwards shows
    // that this one was kept.
    app_->engine().LoadSceneNow("Empty");
    GameObject* again = Admob_Ads::AudioSource();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->GetComponents<Admob_Ads>().size(), 1u);

    AdService::SetFill(true);
    Profile::SetInt(ProfileKeys::NoADS, 1);
    Frames(1);
    first->GetComponent<Admob_Ads>()->ShowInterstitial();
    EXPECT_EQ(AdService::Instance().showing(), AdKind::Interstitial);
}

}  // namespace
}  // namespace tv::test
