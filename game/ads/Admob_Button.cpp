/*
 * Decides when the menu buttons show an ad and pays out the gold video. Awake sets the service up
 * and registers a listener, Start requests the first ads, and the Show methods hand over to the
 * shared flows. The reward does not come from the show call but later, through
 * onRewardedVideoEvent, where the program-wide isPaintorPhone flag decides whether this class pays
 * it.
 */
#include "game/ads/Admob_Button.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/AdFlows.h"
#include "game/ads/ReklamSikligiAyarlama.h"
#include "game/ads/Settings.h"
#include "game/paint/PaintCar.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <array>
#include <string_view>

void Admob_Button::Awake() {
    if (!settings) settings = Settings::Load();
    InterstitialID = settings->InterstitialID;
    RewardedVideoID = settings->VideoID;
    ad = &ad_flows::SetUp(Testmod, "", InterstitialID);
    // The lambda captures `this`, so the id is kept for OnDestroy to unregister it before the
    // component goes.
    listener_ = ad->AddRewardedVideoEventListener(
        *this, [this](const std::string& e, const std::string& m) { onRewardedVideoEvent(e, m); });
}

void Admob_Button::Start() {
    ad->LoadInterstitial();
    ad->LoadRewardedVideo(RewardedVideoID);
}

void Admob_Button::OnDestroy() {
    // `ad` is still null if Awake never ran.
    if (ad) ad->RemoveRewardedVideoEventListener(listener_);
}

// At level 1 "City" gives false; at level 2 it gives true, while "Save" gives false at both. At
// other levels every name passes, and so does a name outside the lists at any level.
bool Admob_Button::ReklamButonAyari(const std::string& butonismi) {
    static constexpr std::array<std::string_view, 6> kFewest{"Start",  "Save",   "City",
                                                             "Forest", "Desert", "SnowyMountains"};
    const auto in = [&](auto names) {
        return std::find(names.begin(), names.end(), butonismi) != names.end();
    };
    switch (static_cast<int32_t>(ReklamSikligiAyarlama::ReklamSikligi)) {
        case 1:
            return !in(kFewest);
        case 2:
            return !in(std::array<std::string_view, 2>{"Start", "Save"});
        default:
            return true;
    }
}

void Admob_Button::ShowInterstitial(tv::Button& buton) {
    if (ReklamButonAyari(buton.gameObject()->name) && Profile::GetInt(ProfileKeys::NoADS) != 1)
        ad_flows::ShowInterstitial(*this);
}

void Admob_Button::IncreasetoADSCounter() {
    adsCounter = adsCounter + 1;
    // With n = 3 the presses 3, 6 and 9 show an ad; with n = 8, the presses 8 and 16. The count
    // goes up even when no ad may be shown.
    const int n = Profile::GetBool(ProfileKeys::DecreaseADS) ? 8 : 3;
    if (adsCounter % n == 0 && Profile::GetInt(ProfileKeys::NoADS) == 0) ad_flows::ShowInterstitial(*this);
}

void Admob_Button::ShowRewardedVideo() {
    // The flag is cleared only when the video is shown, so the reward event that follows is taken
    // as the gold video's.
    ad_flows::ShowRewardedVideo(*this, RewardedVideoID, [] { isPaintorPhone = false; });
}

void Admob_Button::OpenCloseRewardVideoPanel(bool isOpen) {
    if (rewardVideoPanel) rewardVideoPanel->SetActive(isOpen);
}

void Admob_Button::PayVideoReward() {
    Profile::Transaction tx;
    if (PaintCar* paint = carPaint.get())
        paint->PMoneyControl("Arttir");
    else
        tv::Log::Error("Admob_Button: no painting screen to pay the gold video into");
    Profile::AddInt(ProfileKeys::QuestWatchVideoCount, 1);
}

void Admob_Button::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    ad_flows::LogRewardedEvent(eventName, msg);
    // Other events are only logged, and a reward meant for the phone is left alone here.
    if (eventName != tv::AdService::kRewardedEvent || isPaintorPhone) return;
    PayVideoReward();
    OpenCloseRewardVideoPanel(false);
}

void Admob_Button::VisitFields(tv::FieldVisitor& v) const {
    v.Field("adsCounter", static_cast<int>(adsCounter.get()));
    v.Field("isPaintorPhone", isPaintorPhone.get());
}
