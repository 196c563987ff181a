/*
 * Checks how stars become a level, how levels grant rewards once, and how the reward panel opens
 * and closes by timer. Tests write the star count to the profile, let the menu evaluate it by a
 * direct LevelSystem call or by its own polling, and read back profile keys and shown texts.
 * Timing is counted in frames, 60 to the second. Three fixtures build on Garage: one plain, one
 * with a Turkish language system and one with an animated panel.
 */
#include "GarageFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/Device.h"
#include "game/menu/LanguageSystem.h"

namespace tv::test {
namespace {

class Levels : public Garage {
protected:
    Levels() { Frames(1); }
    // Rewards are numbered from 1 and the text list from 0.
    bool Green(int reward) const { return menu->levelRewardTexts[reward - 1]->color == Color::Green(); }
};

TEST_F(Levels, TheLevelIsOneMorePerFiveStars) {
    struct Case {
        int stars, level;
        bool fewerAds;
    };
    // The level is stars / 5 + 1 in whole numbers: 4 gives 0 + 1 = 1, 14 gives 2 + 1 = 3, 149
    // gives 29 + 1 = 30. The cases must rise, because a granted reward stays in the profile and
    // DecreaseADS would no longer be false for a lower level.
    for (const Case& c :
         {Case{0, 1, false}, Case{4, 1, false}, Case{5, 2, false}, Case{14, 3, true}, Case{149, 30, true}}) {
        SCOPED_TRACE(c.stars);
        Profile::SetInt("TotalStarCount", c.stars);
        menu->LevelSystem();
        EXPECT_EQ(Profile::GetInt("Level"), c.level);
        EXPECT_EQ(Profile::GetInt("QuestLevelUpCount"), c.level);
        EXPECT_EQ(Profile::GetBool("DecreaseADS"), c.fewerAds);
        EXPECT_EQ(Shown("StarText"), std::to_string(c.stars));
        EXPECT_EQ(Shown("LevelText"), "Level " + std::to_string(c.level));
    }
}

TEST_F(Levels, PassingSeveralThresholdsGrantsEachRewardOnceInOrder) {
    Profile::SetInt("TotalStarCount", 49);  // level 10, never rewarded
    const int money = Profile::GetInt("Money");
    // The second pass finds the same level with the rewards already marked, so the money below
    // must have grown by 250000 once, not twice.
    for (int step = 0; step < 2; ++step) menu->LevelSystem();
    EXPECT_TRUE(Profile::GetBool("DecreaseADS"));
    EXPECT_EQ(Profile::GetInt("DriftPointMultiplyLevel"), 1);
    EXPECT_EQ(Profile::GetInt("Money"), money + 250000);
    EXPECT_EQ(Shown("MoneyText"), std::to_string(money + 250000));
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(Profile::GetBool("LevelReward_" + std::to_string(r)), r <= 3) << r;
        EXPECT_EQ(Green(r), r <= 3) << r;
    }
}

TEST_F(Levels, RewardsAlreadyGrantedAreNotGrantedAgain) {
    Profile::SetBool("LevelReward_3", true);
    Profile::SetBool("LevelReward_7", true);
    // This is level 30, high enough for all eight rewards. With 3 and 7 marked beforehand, the
    // 250000 of the previous test is not paid and the gold stays as it was.
    Profile::SetInt("TotalStarCount", 149);
    const int money = Profile::GetInt("Money"), gold = Profile::GetInt("PMoney");
    menu->LevelSystem();
    EXPECT_EQ(Profile::GetInt("Money"), money + 1000000);  // reward 6 only
    EXPECT_EQ(Profile::GetInt("PMoney"), gold);
    EXPECT_EQ(Profile::GetInt("DriftPointMultiplyLevel"), 2);
    EXPECT_TRUE(Profile::GetBool("VideoADS_RewardMultiply"));
    EXPECT_EQ(Profile::GetInt("NoADS"), 1);
    // The green colour follows the stored mark, so the two rewards granted earlier are green as
    // well.
    for (int r = 1; r <= 8; ++r) EXPECT_TRUE(Green(r)) << r;
}

TEST_F(Levels, TheLevelIsPolledEveryFourSeconds) {
    // Set after the fixture's first frame, so the stored level is still 1 until the next poll. Ten
    // stars then give 10 / 5 + 1 = 3.
    Profile::SetInt("TotalStarCount", 10);
    Frames(60 * 3);
    EXPECT_EQ(Profile::GetInt("Level"), 1);
    // Together with the 180 frames above this makes 242, just past the 240 frames of four seconds.
    Frames(60 * 1 + 2);
    EXPECT_EQ(Profile::GetInt("Level"), 3);
}

class TurkishLevels : public Garage {
protected:
    TurkishLevels() {
        // The language is set before the system is activated, and the system before the first
        // frame, so that the menu already finds Turkish when it writes its level text.
        app_->device().SetLanguage("tr");
        auto* holder = GameObject::Create("Language");
        holder->SetActive(false);  // the settings first, as a scene file has them
        holder->AddComponent<LanguageSystem>()->levelRewards_Texts = menu->levelRewardTexts;
        holder->SetActive(true);
        Frames(1);
    }
};

TEST_F(TurkishLevels, TheLevelWordAndRewardTextsComeFromTheDeviceLanguage) {
    const auto tr = Language::Turkish();
    EXPECT_EQ(LanguageSystem::currentLanguage.get(), tr);
    EXPECT_EQ(Shown("LevelText"), tr->Level + " 1");
    EXPECT_EQ(Shown("Reward8"), tr->LevelRewards[7]);
}

// The panel's animator opens on "isOpenClose" and closes when it is cleared.
class RewardPanel : public Garage {
protected:
    RewardPanel() {
        auto controller = std::make_shared<AnimatorController>("LevelRewards");
        controller->AddParameter("isOpenClose", AnimatorParameterType::Bool);
        // The states have no clips; the tests only ask which state is current.
        controller->AddState("LevelRewards_ClosePanelAnim", nullptr);
        controller->AddState("LevelRewards_OpenPanelAnim", nullptr);
        controller->AddTransition("LevelRewards_ClosePanelAnim", "LevelRewards_OpenPanelAnim")
            .When(ConditionMode::If, "isOpenClose");
        controller->AddTransition("LevelRewards_OpenPanelAnim", "LevelRewards_ClosePanelAnim")
            .When(ConditionMode::IfNot, "isOpenClose");
        auto* panel = GameObject::Create("LevelRewardsPanel", canvas->transform());
        animator = panel->AddComponent<Animator>();
        animator->SetController(controller);
        auto* button = GameObject::Create("LevelRewardButton", panel->transform());
        arrow = GameObject::Create("Arrow", button->transform());
        // Assigned before the first frame so that the button is in place when the menu starts.
        menu->levelRewardButton = button;
        Frames(1);
    }
    bool Open() const { return animator->IsName("LevelRewards_OpenPanelAnim"); }
    float ArrowAngle() const { return arrow->transform()->localEulerAngles().z; }

    Animator* animator = nullptr;
    GameObject* arrow = nullptr;
};

TEST_F(RewardPanel, AnOpenedPanelClosesByItselfAfterFourAndAHalfSeconds) {
    menu->LevelRewardPanel();
    Frames(1);
    EXPECT_TRUE(Open());
    EXPECT_NEAR(ArrowAngle(), 180, 1e-3);
    EXPECT_TRUE(menu->isWaitingClosePanel);
    Frames(60 * 4);
    EXPECT_TRUE(Open());
    // 1 + 240 frames is about 4.02 s, still open. Another 32 make 273 frames, 4.55 s, just past
    // the 4.5 s limit.
    Frames(60 / 2 + 2);
    EXPECT_FALSE(Open());
    EXPECT_NEAR(ArrowAngle(), 0, 1e-3);
    EXPECT_FALSE(menu->isWaitingClosePanel);
}

TEST_F(RewardPanel, ASecondPressClosesAtOnceAndTheFirstTimerClosesAgainHarmlessly) {
    menu->LevelRewardPanel();
    Frames(60);
    menu->LevelRewardPanel();
    Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_NEAR(ArrowAngle(), 0, 1e-3);
    // The flag belongs to the pending timer and not to the panel, so it stays set although the
    // panel is closed.
    EXPECT_TRUE(menu->isWaitingClosePanel);
    // Brings the count to 60 + 1 + 240 = 301 frames, about 5 s, so the timer of the first press
    // has run out.
    Frames(60 * 4);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(menu->isWaitingClosePanel);
    // Pressed again after the timer: opens, with a timer of its own.
    menu->LevelRewardPanel();
    Frames(1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(menu->isWaitingClosePanel);
}

TEST_F(RewardPanel, APressWhileACloseIsPendingOpensWithoutASecondTimer) {
    menu->LevelRewardPanel();
    Frames(30);
    menu->LevelRewardPanel();  // closes
    Frames(30);
    menu->LevelRewardPanel();  // opens again; the first timer is still pending
    Frames(1);
    EXPECT_TRUE(Open());
    // That is 30 + 30 + 1 + 220 = 281 frames, about 4.7 s after the first press. A timer started
    // by the third press would not end before frame 330, so this close comes from the first one.
    Frames(60 * 3 + 40);  // 4.5 s after the first press
    EXPECT_FALSE(Open());
    EXPECT_FALSE(menu->isWaitingClosePanel);
}

}  // namespace
}  // namespace tv::test
