/*
 * Runs the show flows as coroutines on the caller's component, all against the one shared ad
 * service. Each entry point gets the service through Sdk, requests an ad if none is loaded, and
 * leaves the waiting, showing and reloading to a routine.
 */
#include "game/ads/AdFlows.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "game/ads/HouseAds.h"

namespace ad_flows {
namespace {
using tv::AdService;

tv::Routine InterstitialRoutine(AdService* ad) {
    while (!ad->IsInterstitialLoaded()) co_await tv::NextFrame{};
    ad->ShowInterstitial();
    co_await tv::WaitSeconds{1};
    ad->LoadInterstitial();
}

// The id and callback are taken by value: the coroutine keeps its own copies, which must outlive
// the caller's once it suspends.
tv::Routine RewardedRoutine(AdService* ad, std::string unitId, std::function<void()> shown) {
    while (!ad->IsRewardedVideoLoaded()) co_await tv::NextFrame{};
    // `shown` runs only if the service reports that the video was shown, and an empty callback is
    // allowed.
    if (ad->ShowRewardedVideo() && shown) shown();
    co_await tv::WaitSeconds{1};
    ad->LoadRewardedVideo(unitId);
}
}  // namespace

AdService& Sdk() {
    AdService& ad = AdService::Instance();
    // Set on every access, so whichever caller comes first, the service has its card source.
    ad.SetCardSource(HouseAds::Next);
    return ad;
}

AdService& SetUp(bool testMode, const std::string& bannerId, const std::string& interstitialId) {
    AdService& ad = Sdk();
    ad.SetTestMode(testMode);
    ad.Initialize(bannerId, interstitialId);
    return ad;
}

void ShowInterstitial(tv::Component& owner) {
    AdService& ad = Sdk();
    if (!ad.IsInterstitialLoaded()) ad.LoadInterstitial();
    owner.StartCoroutine(InterstitialRoutine(&ad));
}

void ShowRewardedVideo(tv::Component& owner, const std::string& unitId, std::function<void()> shown) {
    AdService& ad = Sdk();
    if (!ad.IsRewardedVideoLoaded()) ad.LoadRewardedVideo(unitId);
    owner.StartCoroutine(RewardedRoutine(&ad, unitId, std::move(shown)));
}

void LogRewardedEvent(const std::string& eventName, const std::string& message) {
    tv::Log::Info("handler onRewardedVideoEvent---{}  rewarded: {}", eventName, message);
}

}  // namespace ad_flows
