/*
 * Tests a quest row of the phone and the badge that watches the rows, with the counters in the
 * profile as input. A refresh through checkQuest compares the counter with the row's three goals,
 * stores a state for each and redraws the row. ClaimRewards then pays the goals that are waiting
 * and marks them paid. The badge reads the same rows and counters, but changes only when its own
 * check runs, so tests call these methods in the order the game's events would.
 */
#include "game/phone/Achievement.h"

#include "../GameTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/phone/PhoneNotification.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace tv::test {
namespace {

// Compared exactly with the stars' colours. The yellow is 255, 235 and 4 divided by 255, so a
// rounded value such as 0.92 would fail.
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// Two quest rows under a panel, as the phone's quest list holds them: the second row is the jump
// quest (goals 10, 50, 200), whose sentence is the third of the list, so it sits third.
class Quests : public GameTest {
protected:
    Quests() {
        panel = GameObject::Create("AchievementPanel");
        // Hidden, yet the badge has to find it: a later test expects two rows.
        Row("QuestBuyCarCount", {1, 3, 6})->gameObject()->SetActive(false);
        // Takes the second place under the panel. Without it the jump row would sit second and
        // show another quest's sentence.
        GameObject::Create("Spacer", panel->transform());
        jump = Row("QuestJumpCount", {10, 50, 200});
        badge = GameObject::Create("Phone")->AddComponent<PhoneNotification>();
        badge->achievementPanel = panel;
        badge->notificationBell = GameObject::Create("NotificationBell");
        badge->notificationNumber = GameObject::Create("NotificationNumber")->AddComponent<Text>();
    }
    // Builds a row with its widgets as children and fills the fields by hand. The counter's name
    // is also the row's saving name, from which the keys of its goal states are made.
    Achievement* Row(const char* counter, std::array<int32_t, 3> goals) {
        GameObject* g = GameObject::Create(counter, panel->transform());
        auto* a = g->AddComponent<Achievement>();
        a->questSavingName = counter;
        a->goalNumber = goals;
        a->rewards = {100, 250, 500};
        a->processSlider = GameObject::Create("ProcessSlider", g->transform())->AddComponent<Slider>();
        for (const char* t : {"ProcessCounterText", "QuestText", "RewardText"})
            GameObject::Create(t, g->transform())->AddComponent<Text>();
        a->processCounterText =
            g->transform()->Find("ProcessCounterText")->gameObject()->GetComponent<Text>();
        a->questText = g->transform()->Find("QuestText")->gameObject()->GetComponent<Text>();
        a->rewardText = g->transform()->Find("RewardText")->gameObject()->GetComponent<Text>();
        for (size_t i = 0; i < 3; ++i)
            a->stars[i] = GameObject::Create("Star", g->transform())->AddComponent<Image>();
        a->claimButton = GameObject::Create("ClaimButton", g->transform());
        a->claimButton->SetActive(false);
        return a;
    }
    // 0 is a goal not yet reached, 1 one reached and waiting to be claimed, 2 one that has been
    // paid.
    int State(int goal) { return Profile::GetInt(ProfileKeys::QuestReward("QuestJumpCount", goal)); }
    bool Lit() { return badge->notificationBell->activeSelf(); }

    GameObject* panel;
    Achievement* jump;
    PhoneNotification* badge;
};

TEST_F(Quests, ARowShowsItsCounterTheNextGoalAndItsSentence) {
    struct Case {
        int counter;
        const char* shown;
        const char* sentence;
        const char* reward;
        int yellow;
        std::array<int, 3> states;
    };
    // Reaching a goal exactly is enough: at 10 the first star lights and the row moves on to 50.
    // Past the last goal the row stays at 200 and shows the counter uncapped, "999/200". The cases
    // share one profile and rise, so states stored by one carry over to the next.
    for (const Case& c : {Case{0, "0/10", "Jump 10 times", "100", 0, {0, 0, 0}},
                          Case{10, "10/50", "Jump 50 times", "250", 1, {1, 0, 0}},
                          Case{60, "60/200", "Jump 200 times", "500", 2, {1, 1, 0}},
                          Case{999, "999/200", "Jump 200 times", "500", 3, {1, 1, 1}}}) {
        Profile::SetInt(ProfileKeys::QuestJumpCount, c.counter);
        jump->checkQuest();
        EXPECT_EQ(jump->processCounterText->text, c.shown);
        EXPECT_EQ(jump->questText->text, c.sentence);
        // The pattern keeps its (0), as the number goes into a copy. Written over, it would leave
        // the next refresh nothing to replace.
        EXPECT_EQ(jump->questSentence, "Jump (0) times");
        EXPECT_EQ(jump->rewardText->text, c.reward);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(jump->stars[i]->color, i < c.yellow ? kYellow : kGrey) << c.counter << " star " << i;
            EXPECT_EQ(State(i), c.states[i]) << c.counter << " goal " << i;
        }
        EXPECT_EQ(jump->claimButton->activeSelf(), c.yellow > 0);
    }
}

TEST_F(Quests, OneClaimPaysEveryWaitingGoalOnce) {
    Profile::SetInt(ProfileKeys::PMoney, 40);
    Profile::SetInt(ProfileKeys::QuestJumpCount, 60);
    Text* gold = GameObject::Create("PMoneyText")->AddComponent<Text>();
    gold->text = "40";
    jump->PMoneyText = gold;
    jump->checkQuest();
    jump->ClaimRewards();
    // 60 is past 10 and 50 but not 200: 40 + 100 + 250 = 390, with one star for each goal paid.
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 390);
    EXPECT_EQ(gold->text, "40");  // only the garages' gold display follows
    EXPECT_EQ(Profile::GetInt(ProfileKeys::TotalStarCount), 2);
    EXPECT_EQ(State(0), 2);
    EXPECT_EQ(State(1), 2);
    EXPECT_EQ(State(2), 0);
    EXPECT_FALSE(jump->claimButton->activeSelf());
    // Both goals are at state 2 now, so a second press must find nothing to pay.
    jump->ClaimRewards();
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 390);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::TotalStarCount), 2);
    // The last goal: the reward text goes for good.
    Profile::SetInt(ProfileKeys::QuestJumpCount, 200);
    jump->checkQuest();
    jump->ClaimRewards();
    // Only the third goal was still open: 390 + 500 = 890.
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 890);
    EXPECT_FALSE(jump->rewardText->gameObject()->activeSelf());
}

TEST_F(Quests, TheBadgeLightsForAGoalReachedSinceTheLastRefreshUntilTheLastGoalIsClaimed) {
    Frames(2);  // the badge attaches the rows and refreshes them
    EXPECT_EQ(badge->achievements.size(), 2u);
    EXPECT_FALSE(Lit());
    Profile::SetInt(ProfileKeys::QuestJumpCount, 12);  // past the shown goal of 10, no refresh
    // The row was not refreshed, so its stored state is still 0. The badge has to compare the
    // counter, 12, with the shown goal, 10, by itself.
    badge->ControlAchievements();
    EXPECT_TRUE(Lit());
    EXPECT_EQ(badge->notificationNumber->text, "1");
    Profile::SetInt(ProfileKeys::QuestJumpCount, 300);
    jump->checkQuest();
    // At 300 every goal is reached, so this one claim pays all three and leaves the badge nothing
    // to announce.
    jump->ClaimRewards();
    badge->ControlAchievements();
    EXPECT_FALSE(Lit());
}

}  // namespace
}  // namespace tv::test
