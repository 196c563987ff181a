#pragma once
// The show flows every ad user shares (the buttons, the race start, the phone, the parking
// levels): request one if none is loaded, then wait frame by frame until one is, show it, wait
// 1 s and request the next. They wait as long as it takes; nothing shows if no ad ever loads.
#include <functional>
#include <string>

namespace tv {
class AdService;
class Component;
}  // namespace tv

namespace ad_flows {

// The SDK's shared instance, showing the game's house ads.
tv::AdService& Sdk();
// The instance set up as each ad user does when created: test mode, then the unit ids.
tv::AdService& SetUp(bool testMode, const std::string& bannerId, const std::string& interstitialId);

void ShowInterstitial(tv::Component& owner);
// `shown` runs when the video goes on screen (the caller routes its reward there).
void ShowRewardedVideo(tv::Component& owner, const std::string& unitId, std::function<void()> shown);

// The line every rewarded-event handler writes first.
void LogRewardedEvent(const std::string& eventName, const std::string& message);

}  // namespace ad_flows
