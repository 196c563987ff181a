#pragma once
// The ads of the menus' buttons, on each garage's "Canvas": interstitials on presses of buttons
// the frequency gate lets through (ShowInterstitial) and on every 3rd counted press (every 8th
// with "DecreaseADS", none with "NoADS"), and the gold video with its panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "engine/platform/AdService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tv {
class Button;
}
class PaintCar;
struct Settings;

class Admob_Button : public tv::Component {
public:
    std::string InterstitialID, RewardedVideoID;
    // true: the next rewarded event belongs to the phone battery; false: to the gold video.
    static inline tv::ProgramWide<bool> isPaintorPhone{false};
    bool Testmod = false;
    tv::Ref<PaintCar> carPaint;
    tv::AdService* ad = nullptr;
    std::shared_ptr<Settings> settings;  // the resource "Settings" when not set
    // Counted presses since the app started.
    static inline tv::ProgramWide<int32_t> adsCounter{0};
    tv::Ref<tv::GameObject> rewardVideoPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial(tv::Button& buton);
    void IncreasetoADSCounter();
    void ShowRewardedVideo();
    void OpenCloseRewardVideoPanel(bool isOpen);
    // Whether a press of the button named so may show an interstitial at the remote level.
    static bool ReklamButonAyari(const std::string& butonismi);
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);

    void VisitFields(tv::FieldVisitor& v) const override;

private:
    // The gold video's reward: the gold through the painting screen's gold control ("Arttir")
    // and the quest count, in one profile transaction.
    void PayVideoReward();
    tv::AdService::ListenerId listener_ = 0;
};
