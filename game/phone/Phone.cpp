/*
 * Drives the phone's slide, screens, battery and clock. AnimatePhone records a direction and
 * raises isMove; Update then moves the panel a step per frame until OpenClosePhone lowers the
 * flag. Pressed buttons are looked up in a route table whose steps switch panels by object name.
 * Battery use grows in memory every frame and reaches the profile when CalculateBattery or
 * Recharge runs. ChargeBattery recharges directly or shows a rewarded video, whose event then
 * leads to Recharge.
 */
#include "game/phone/Phone.h"

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdFlows.h"
#include "game/ads/Admob_Button.h"
#include "game/ads/Settings.h"
#include "game/menu/TextNote.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>

using namespace tv;

namespace {

// The screen text must equal a panel's object name; a step that matches no panel does nothing.
struct Step {
    const char* screen;
    bool shown;
};
struct Route {
    const char* button;
    bool waitsForSlide;  // ignored while the phone slides
    std::initializer_list<Step> steps;
};

// The app router: what each button of the phone shows and hides, in order.
const std::array<Route, 14> kRoutes{{
    {"OpenPhone", true, {{"VelonixScreen", false}, {"Menu", true}}},
    {"ClosePhone",
     true,
     {{"Galery", false},
      {"Menu", false},
      {"Camera", false},
      {"Games", false},
      {"DualoGame", false},
      {"Music", false},
      {"Internet", false},
      {"Achievements", false},
      {"VelonixScreen", true},
      {"PhotoCamera", false}}},
    {"Camera", false, {{"Camera", true}, {"Menu", false}, {"PhotoCamera", true}}},
    {"CloseCamera", false, {{"Menu", true}, {"Camera", false}, {"PhotoCamera", false}}},
    {"Galery", false, {{"Galery", true}, {"Menu", false}}},
    {"CloseGalery", false, {{"Menu", true}, {"Galery", false}}},
    {"Music", false, {{"Music", true}, {"Menu", false}}},
    {"CloseMusic", false, {{"Music", false}, {"Menu", true}}},
    {"Internet", false, {{"Internet", true}, {"Menu", false}}},
    {"CloseInternet", false, {{"Internet", false}, {"Menu", true}}},
    {"Achievements", false, {{"Achievements", true}, {"Menu", false}}},
    {"CloseAchievements", false, {{"Achievements", false}, {"Menu", true}}},
    {"Games", false, {{"DualoGame", true}, {"DualoUI", true}, {"Games", true}, {"Menu", false}}},
    {"CloseDualo", false, {{"Games", false}, {"DualoUI", false}, {"DualoGame", false}, {"Menu", true}}},
}};

constexpr Color kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

}  // namespace

std::vector<std::string_view> Phone::ControlsToHide(std::string_view scene) {
    if (scene == "Garage" || scene == "Garage2") return {"Jump"};
    return {"Gas", "Handbrake", "Gear", "EnterExitCar", "Jump", "EnterExitFree", "NOS"};
}

int Phone::Percent(double remaining, double capacity) {
    // Multiplied first, so that a charge of exactly half a percent stays exact; nearbyint rounds
    // halves to even.
    return static_cast<int>(std::nearbyint(remaining * 100 / capacity));
}

void Phone::Awake() {
    // A scene left with its phone open leaves the flag set; every phone starts closed.
    isOpenPhone = false;
    if (!settings) settings = Settings::Load();
    RewardedVideoID = settings->VideoID;
    ad = &ad_flows::Sdk();
    // The callback captures this phone, so the returned id is kept for OnDestroy to remove it.
    listener_ = ad->AddRewardedVideoEventListener(
        *this, [this](const std::string& e, const std::string& m) { onRewardedVideoEvent(e, m); });
    const Scene* scene = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
    // Without an active scene the name is empty, which selects the longer list. The references are
    // gathered once, so AnimatePhone can bring hidden controls back without looking them up again.
    for (std::string_view name : ControlsToHide(scene ? scene->name() : std::string()))
        if (GameObject* control = GameObject::Find(name))
            willOpenCloseObjects.emplace_back(control);
        else
            Log::Warn("Phone: no active control \"{}\" to hide while open", name);
}

void Phone::Start() {
    ad->LoadRewardedVideo(RewardedVideoID);
    rectPhone = GetComponent<RectTransform>();
    // The flag tells whether usage was ever stored. This must run before CalculateBattery, which
    // writes the current usage and would otherwise overwrite the saved value with the field's
    // starting one.
    if (Profile::GetInt(ProfileKeys::usingTimeBatteryBool) != 1)
        Profile::SetBool(ProfileKeys::usingTimeBatteryBool, true);
    else
        usingTimeBattery = Profile::GetFloat(ProfileKeys::usingTimeBattery);
    // Each fires at once, then at its period.
    CalculateBattery();
    InvokeRepeating([this] { CalculateBattery(); }, kBatteryPeriod, kBatteryPeriod);
    Set_TimeOfDay();
    InvokeRepeating([this] { Set_TimeOfDay(); }, kClockPeriod, kClockPeriod);
    Set_DayOfWeek();
}

void Phone::Update() {
    usingTimeBattery += Time::deltaTime;
    if (isMove) OpenClosePhone(isOpenClose);
}

void Phone::OnDestroy() {
    // A listener left behind would call into a destroyed phone.
    if (ad) ad->RemoveRewardedVideoEventListener(listener_);
}

void Phone::OpenClosewithButtons(Button& button) {
    const std::string& name = button.gameObject()->name;
    const auto route =
        std::find_if(kRoutes.begin(), kRoutes.end(), [&](const Route& r) { return name == r.button; });
    // Unknown names are ignored. A button that also calls AnimatePhone has to come here first:
    // AnimatePhone raises isMove, and a route that waits for the slide would then be dropped.
    if (route == kRoutes.end() || (route->waitsForSlide && isMove)) return;
    for (const Step& s : route->steps) OpenClosePanel(s.screen, s.shown);
}

void Phone::OpenClosePanel(std::string_view namePanel, bool activePassive) {
    // The loop does not stop at the first match, so panels sharing a name switch together.
    for (const Ref<GameObject>& panel : Panels)
        if (GameObject* p = panel.get(); p && p->name == namePanel) p->SetActive(activePassive);
}

// Every panel is written, so a name that matches none leaves all of them hidden.
void Phone::ShowOnly(std::string_view name) {
    for (const Ref<GameObject>& panel : Panels)
        if (GameObject* p = panel.get()) p->SetActive(p->name == name);
}

void Phone::AnimatePhone(bool OpenClose) {
    // A request during a slide is dropped, not queued, so the direction cannot change halfway.
    if (isMove) return;
    // The controls switch as the slide starts, in both directions, whereas the phone button
    // returns only once the closing slide has ended.
    for (const Ref<GameObject>& control : willOpenCloseObjects)
        if (GameObject* c = control.get()) c->SetActive(!OpenClose);
    isOpenClose = OpenClose;
    isMove = true;
    PanelMotion::Started(*gameObject());
}

void Phone::OpenClosePhone(bool OpenClose) {
    // Set from the first step, so the flag already reads closed while the phone is still sliding
    // down.
    isOpenPhone = OpenClose;
    if (OpenClose)
        if (GameObject* b = phoneButton.get()) b->SetActive(false);
    RectTransform* rect = rectPhone.get();
    if (!rect) {
        // With no rectangle to move, the slide ends here; otherwise isMove would stay raised and
        // AnimatePhone would refuse every later call.
        isMove = false;
        return;
    }
    const float target = OpenClose ? kOpenY : kClosedY;
    // Real time: the slide keeps its speed whatever the game clock does, also when it stands still.
    const float t = std::clamp(Time::unscaledDeltaTime * kSlideSpeed, 0.f, 1.f);
    float& y = rect->anchoredPosition.y;
    // Each step covers a share of the way left. Opening from -178.1 with a frame of 0.02 s, t is
    // 0.1 and y moves by 33.98 to -144.12; the next equal frame moves it less. The clamp to 1
    // makes a frame of 0.2 s or longer land on the target instead of overshooting.
    y += (target - y) * t;
    // Shrinking steps may take very long to reach the target itself, so two units short counts as
    // arrived: 159.7 when opening, -176.1 when closing.
    if (OpenClose ? y >= target - 2 : y <= target + 2) {
        if (!OpenClose)
            if (GameObject* b = phoneButton.get()) b->SetActive(true);
        isMove = false;
    }
}

// A charge of 4500 out of 18000 shows "%25", scales the bar to a quarter of its width and, being
// under 0.3, colours it red.
void Phone::ShowCharge(double remaining) {
    const double share = remaining / maxTimeofBaterry;
    if (Text* t = percentofBatteryText.get())
        t->text = "%" + std::to_string(Percent(remaining, maxTimeofBaterry));
    if (GameObject* bar = percentofBatteryImage.get()) {
        const Vector3 s = bar->transform()->localScale();
        bar->transform()->SetLocalScale({static_cast<float>(share), s.y, s.z});
        if (auto* image = bar->GetComponent<Image>()) image->color = share < kLowBattery ? kRed : kWhite;
    }
}

void Phone::CalculateBattery() {
    double remaining = static_cast<double>(maxTimeofBaterry) - usingTimeBattery;
    // Usage keeps growing past the capacity, so the charge is held at zero for display. While it
    // is negative, each periodic call brings the empty screen back, even if another was opened
    // meanwhile.
    if (remaining < 0) {
        DoifBatteryIsEmpty();
        remaining = 0;
    }
    ShowCharge(remaining);
    Profile::SetFloat(ProfileKeys::usingTimeBattery, usingTimeBattery);
}

void Phone::DoifBatteryIsEmpty() { ShowOnly("NullBattery"); }

void Phone::Recharge() {
    usingTimeBattery = 0;
    // Stored at once, so the profile does not keep the old usage until the next periodic save.
    Profile::SetFloat(ProfileKeys::usingTimeBattery, 0);
    // ShowCharge sets only the width and keeps the other two scales, so those are reset here.
    if (GameObject* bar = percentofBatteryImage.get()) bar->transform()->SetLocalScale({1, 1, 1});
    ShowCharge(maxTimeofBaterry);
    ShowOnly("Menu");
}

void Phone::ChargeBattery() {
    TextNote::TextNotification("Need Internet.", kNoteSeconds);
    // With ads switched off the recharge is immediate and does not add to the battery quest, which
    // counts only in onRewardedVideoEvent.
    if (Profile::GetInt(ProfileKeys::NoADS) == 1) {
        Recharge();
        return;
    }
    ad_flows::ShowRewardedVideo(*this, RewardedVideoID, [] { Admob_Button::isPaintorPhone = true; });
}

void Phone::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    ad_flows::LogRewardedEvent(eventName, msg);
    // Other events are just logged, and so is a reward that arrives while the flag set through
    // ChargeBattery's callback is down.
    if (eventName != AdService::kRewardedEvent || !Admob_Button::isPaintorPhone) return;
    // One transaction spans the recharge and the quest count, as both belong to the same reward.
    Profile::Transaction tx;
    Recharge();
    Profile::AddInt(ProfileKeys::QuestPhoneBatteryCount, 1);
}

void Phone::Set_TimeOfDay() {
    App* app = App::Current();
    if (!app) return;
    const LocalDateTime now = app->device().LocalTime();
    // Five characters and the terminator fit; 9:05 is written as 09:05.
    char hhmm[8];
    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", now.hour, now.minute);
    if (Text* t = timeOfWeek_Text.get()) t->text = hhmm;
}

void Phone::Set_DayOfWeek() {
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    App* app = App::Current();
    if (!app) return;
    const int day = app->device().LocalTime().weekday;
    // Weekday 0 is Sunday; a number outside 0 to 6 clears the text instead of reading past the
    // table.
    if (Text* t = dayOfWeek_Text.get()) t->text = day >= 0 && day < 7 ? kDays[static_cast<size_t>(day)] : "";
}

void Phone::VisitFields(FieldVisitor& v) const {
    v.Field("isOpenPhone", isOpenPhone.get());
    v.Field("isMove", isMove);
    v.Field("isOpenClose", isOpenClose);
    v.Field("usingTimeBattery", usingTimeBattery);
    v.Field("maxTimeofBaterry", maxTimeofBaterry);
}
