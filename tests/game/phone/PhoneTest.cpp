/*
 * Drives the in-game phone through its battery and its opening slide, on a small scene built by
 * hand. Build stores the used seconds in the profile, creates the controls and the phone with its
 * screens, and runs one frame, so each test begins with the battery already worked out. Battery
 * tests then change usingTimeBattery and call CalculateBattery, or recharge through ChargeBattery
 * or a reward event. The slide test needs two calls per tap, OpenClosewithButtons and then
 * AnimatePhone, followed by frames that move the phone.
 */
#include "game/phone/Phone.h"

#include "../GameTest.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/Admob_Button.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace tv::test {
namespace {

// A phone with three of its screens, the battery texts and the controls of a map.
class PhoneFixture : public GameTest {
protected:
    // A negative usedSeconds writes nothing, which leaves the profile as a new player has it. Zero
    // or more is stored before the phone component exists, so the phone finds it when it starts in
    // the frame at the end.
    void Build(float usedSeconds) {
        if (usedSeconds >= 0) {
            Profile::SetBool(ProfileKeys::usingTimeBatteryBool, true);
            Profile::SetFloat(ProfileKeys::usingTimeBattery, usedSeconds);
        }
        // These are three of the seven names ControlsToHide gives for a map. The other four are
        // not in the scene, so the phone has to cope with controls that are absent.
        for (const char* control : {"Gas", "Jump", "NOS"}) GameObject::Create(control);
        GameObject* g = GameObject::Create("Phone");
        g->AddComponent<RectTransform>()->anchoredPosition = {0, Phone::kClosedY};
        phone = g->AddComponent<Phone>();
        for (const char* screen : {"VelonixScreen", "Menu", "NullBattery"}) {
            GameObject* s = GameObject::Create(screen, g->transform());
            s->SetActive(std::string(screen) == "VelonixScreen");
            phone->Panels.emplace_back(s);
        }
        phone->percentofBatteryText = GameObject::Create("PercentofBatteryText")->AddComponent<Text>();
        bar = GameObject::Create("PercentofBatteryImage")->AddComponent<Image>();
        phone->percentofBatteryImage = bar->gameObject();
        phone->phoneButton = GameObject::Create("OpenPhone");
        Frames(1);
    }
    bool Shown(const char* name) { return GameObject::FindAny(name)->activeSelf(); }
    std::string Percent() { return phone->percentofBatteryText->text; }
    // The buttons made here differ in nothing but their name, so the name is all the phone has to
    // tell opening from closing.
    Button* Pressed(const char* name) { return GameObject::Create(name)->AddComponent<Button>(); }

    Phone* phone = nullptr;
    Image* bar = nullptr;
};

TEST(PhonePercent, HalvesGoToTheEvenNumber) {
    struct Case {
        double remaining;
        int percent;
    };
    // With 18000 as the full charge, 9090 is 50.5 % and goes down to 50, while 9270 is 51.5 % and
    // goes up to 52. Other values go to the nearest number: 89 is 0.49 % and gives 0, 91 is 0.51 %
    // and gives 1.
    for (const Case& c : {Case{9090, 50}, Case{9270, 52}, Case{18000, 100}, Case{0, 0}, Case{5400, 30},
                          Case{17999, 100}, Case{89, 0}, Case{91, 1}})
        EXPECT_EQ(Phone::Percent(c.remaining, 18000), c.percent) << c.remaining;
}

TEST(PhoneControls, TheGaragesHideOnlyTheJumpButton) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(Phone::ControlsToHide("Garage"), V{"Jump"});
    EXPECT_EQ(Phone::ControlsToHide("Garage2"), V{"Jump"});
    EXPECT_EQ(Phone::ControlsToHide("Desert"),
              (V{"Gas", "Handbrake", "Gear", "EnterExitCar", "Jump", "EnterExitFree", "NOS"}));
}

TEST_F(PhoneFixture, AFreshProfileStartsFullAndEveryPhoneClosed) {
    // The flag is static and outlives a scene, so a newly started phone has to clear it itself.
    Phone::isOpenPhone = true;  // a scene left with its phone open
    Build(-1);
    EXPECT_FALSE(Phone::isOpenPhone);
    EXPECT_TRUE(Profile::GetBool(ProfileKeys::usingTimeBatteryBool));
    EXPECT_EQ(Percent(), "%100");
    EXPECT_EQ(bar->color, Color::White());
}

TEST_F(PhoneFixture, TheBarTurnsRedJustUnderThirtyPercent) {
    Build(12600);  // 30 % left
    EXPECT_EQ(Percent(), "%30");
    EXPECT_EQ(bar->color, Color::White());
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.3f);
    // One second more leaves 5399 of 18000, or 29.99 %. Percent would still round that to 30, so
    // the colour has to follow the exact share and not the number shown.
    phone->usingTimeBattery = 12601;
    phone->CalculateBattery();
    EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));
    // CalculateBattery also writes the used time back to the profile.
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::usingTimeBattery), 12601);
}

TEST_F(PhoneFixture, AnEmptyBatteryShowsOnlyItsScreenOnceUsedTimePassesTheCapacity) {
    Build(18000);  // exactly empty is not yet over
    EXPECT_EQ(Percent(), "%0");
    EXPECT_TRUE(Shown("VelonixScreen"));
    EXPECT_FALSE(Shown("NullBattery"));
    // Half a second past the capacity the remainder is -0.5, yet text and bar stop at 0 and do not
    // go negative. Only now does the empty screen replace the others; at exactly 18000 it did not.
    phone->usingTimeBattery = 18000.5f;
    phone->CalculateBattery();
    EXPECT_EQ(Percent(), "%0");
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0);
    EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(Shown("VelonixScreen"));
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_TRUE(Shown("NullBattery"));
}

TEST_F(PhoneFixture, WithoutAdsTheRechargeIsAtOnceAndNotCounted) {
    Build(20000);
    // Set after Build, so ChargeBattery has to read the key at the time of the call. The quest
    // count stays at 0 here, while a recharge earned by a reward adds 1.
    Profile::SetInt(ProfileKeys::NoADS, 1);
    phone->ChargeBattery();
    EXPECT_EQ(Percent(), "%100");
    EXPECT_EQ(Profile::GetFloat(ProfileKeys::usingTimeBattery), 0);
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_FALSE(Shown("NullBattery"));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestPhoneBatteryCount), 0);
}

TEST_F(PhoneFixture, OnlyARewardRoutedToThePhoneRecharges) {
    Build(20000);
    // Two conditions must hold together: the flag set and the event a reward. First the flag is
    // missing, then the event is the wrong one, and the battery stays at %0 both times.
    Admob_Button::isPaintorPhone = false;
    phone->onRewardedVideoEvent(AdService::kRewardedEvent, "");
    EXPECT_EQ(Percent(), "%0");
    Admob_Button::isPaintorPhone = true;
    phone->onRewardedVideoEvent(AdService::kClosedEvent, "");
    EXPECT_EQ(Percent(), "%0");
    phone->onRewardedVideoEvent(AdService::kRewardedEvent, "");
    EXPECT_EQ(Percent(), "%100");
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_FALSE(Shown("NullBattery"));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestPhoneBatteryCount), 1);
    EXPECT_TRUE(Admob_Button::isPaintorPhone);  // left set
}

TEST_F(PhoneFixture, TheSlideHidesTheControlsAndRunsAlsoWithTheGameClockStopped) {
    Build(0);
    // With the time scale at 0 scaled time stands still, so the slide can only finish if it runs
    // on unscaled time.
    Time::timeScale = 0;
    phone->OpenClosewithButtons(*Pressed("OpenPhone"));
    phone->AnimatePhone(true);
    // Controls and screens have switched before any frame has run, so this happens within the
    // calls and not during the slide.
    EXPECT_FALSE(GameObject::FindAny("Gas")->activeSelf());
    EXPECT_FALSE(GameObject::FindAny("Jump")->activeSelf());
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_FALSE(Shown("VelonixScreen"));
    Frames(2);
    EXPECT_TRUE(Phone::isOpenPhone);
    EXPECT_FALSE(Shown("OpenPhone"));
    // A press during the slide is ignored.
    phone->OpenClosewithButtons(*Pressed("ClosePhone"));
    phone->AnimatePhone(false);
    // isOpenClose still holds the opening direction, so the ignored press has not turned the slide
    // round.
    EXPECT_TRUE(phone->isOpenClose);
    EXPECT_TRUE(Shown("Menu"));
    // Ninety frames are enough for the slide to end. It may stop up to 2 units short of kOpenY,
    // hence the tolerance below.
    Frames(90);
    EXPECT_FALSE(phone->isMove);
    EXPECT_GE(phone->GetComponent<RectTransform>()->anchoredPosition.y, Phone::kOpenY - 2);

    phone->OpenClosewithButtons(*Pressed("ClosePhone"));
    phone->AnimatePhone(false);
    Frames(90);
    EXPECT_FALSE(phone->isMove);
    EXPECT_FALSE(Phone::isOpenPhone);
    EXPECT_TRUE(Shown("OpenPhone"));
    EXPECT_TRUE(Shown("VelonixScreen"));
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_TRUE(GameObject::FindAny("Gas")->activeSelf());
    EXPECT_TRUE(GameObject::FindAny("NOS")->activeSelf());
}

}  // namespace
}  // namespace tv::test
