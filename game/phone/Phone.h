#pragma once
// The in-game phone of every garage and map: the panel that slides up from the bottom of the screen,
// its screens switched by the pressed button's name, the battery that drains with play time and is
// recharged by a rewarded video, and the clock. While it is open the driving and on-foot buttons
// are hidden. Its program-wide open flag is also read by the on-foot character's enter/exit buttons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "engine/platform/AdService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv {
class Button;
class RectTransform;
class Text;
}  // namespace tv
struct Settings;

class Phone : public tv::Component {
public:
    // Anchored heights of the phone's screen rectangle.
    static constexpr float kOpenY = 161.7f, kClosedY = -178.1f;
    static constexpr float kSlideSpeed = 5;                         // per second, of the way left
    static constexpr float kBatteryPeriod = 10, kClockPeriod = 45;  // seconds of game time
    static constexpr double kLowBattery = 0.3;                      // share of the capacity: red below
    static constexpr float kNoteSeconds = 2;

    tv::Ref<tv::Text> dayOfWeek_Text;
    tv::Ref<tv::Text> timeOfWeek_Text;
    std::vector<tv::Ref<tv::GameObject>> Panels;
    tv::Ref<tv::GameObject> phoneButton;
    float maxTimeofBaterry = 18000;
    float usingTimeBattery = 0;
    tv::Ref<tv::Text> percentofBatteryText;
    tv::Ref<tv::GameObject> percentofBatteryImage;
    bool isMove = false;
    tv::Ref<tv::RectTransform> rectPhone;
    bool isOpenClose = false;
    std::vector<tv::Ref<tv::GameObject>> willOpenCloseObjects;
    std::string RewardedVideoID;
    tv::AdService* ad = nullptr;
    std::shared_ptr<Settings> settings;  // the resource "Settings" when not set

    // True while the phone is open or opening.
    static inline tv::ProgramWide<bool> isOpenPhone{false};

    // The controls hidden while the phone is open, by object name: in the garages only the jump
    // button, elsewhere the driving and on-foot buttons.
    static std::vector<std::string_view> ControlsToHide(std::string_view scene);
    // The battery's percentage as shown: the charge share in percent, halves to even.
    static int Percent(double remaining, double capacity);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenClosewithButtons(tv::Button& button);
    void AnimatePhone(bool OpenClose);
    void OpenClosePanel(std::string_view namePanel, bool activePassive);
    void ChargeBattery();
    void CalculateBattery();
    void Set_TimeOfDay();
    void Set_DayOfWeek();
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);

    void VisitFields(tv::FieldVisitor& v) const override;

private:
    // One slide step towards the open (true) or closed phone.
    void OpenClosePhone(bool OpenClose);
    void DoifBatteryIsEmpty();
    // Only the screen named so is shown.
    void ShowOnly(std::string_view name);
    void ShowCharge(double remaining);
    void Recharge();
    tv::AdService::ListenerId listener_ = 0;
};
