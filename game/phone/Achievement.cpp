/*
 * Matches one quest row to its profile counter and pays out its goals. Enabling the row runs
 * checkQuest, which redraws it, stores newly reached goals as waiting and ends in RewardControl,
 * where the claim button appears. ClaimRewards later turns waiting goals into claimed ones and
 * adds their gold. The two paths meet only in the goal states kept in the profile, so a waiting
 * reward can be claimed in a later session.
 */
#include "game/phone/Achievement.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/Language.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

using namespace tv;

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1};

void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

std::string ReplacedAll(std::string s, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

int Achievement::GoalState(int goal) const {
    return Profile::GetInt(ProfileKeys::QuestReward(questSavingName, goal));
}

void Achievement::checkQuest() {
    // All stars start grey because the loop below only ever turns them yellow.
    for (const Ref<Image>& star : stars)
        if (Image* s = star.get()) s->color = kGrey;
    const int counter = Profile::GetInt(questSavingName);
    questCounter = counter;
    int i = 0;
    // Goals must rise in size: the walk stops at the first one not reached, and i then names the
    // goal shown. With goals 10, 50, 100 and a counter of 60, two stars light up and the row reads
    // 60/100.
    while (counter >= goalNumber[i]) {
        if (Image* s = stars[i].get()) s->color = kYellow;
        // Only a goal still not met becomes waiting; without this test each refresh would make
        // claimed goals payable again.
        if (GoalState(i) == kNotMet) Profile::SetInt(ProfileKeys::QuestReward(questSavingName, i), kWaiting);
        // With all goals reached, i stays at 2, so the texts and slider keep using the last goal.
        if (i == 2) break;
        ++i;
    }
    const std::string goal = std::to_string(goalNumber[i]);
    if (Text* t = processCounterText.get()) t->text = std::to_string(counter) + "/" + goal;
    if (Slider* s = processSlider.get()) {
        s->maxValue = static_cast<float>(goalNumber[i]);
        s->SetValueWithoutNotify(static_cast<float>(counter));
    }
    const std::vector<std::string>& sentences = Language::ForDevice()->Quests;
    // The row's place among its siblings picks its sentence, so the rows must stand in the order
    // of the language's quest list. A row beyond the list gets an empty sentence.
    const int row = transform()->GetSiblingIndex();
    questSentence = row < static_cast<int>(sentences.size()) ? sentences[static_cast<size_t>(row)] : "";
    if (Text* t = questText.get()) t->text = ReplacedAll(questSentence, "(0)", goal);
    if (Text* t = rewardText.get()) t->text = std::to_string(rewards[i]);
    RewardControl();
}

void Achievement::RewardControl() {
    int claimed = 0;
    for (int goal = 0; goal < 3; ++goal) {
        const int state = GoalState(goal);
        if (state == kWaiting) Show(claimButton, true);
        if (state == kClaimed) ++claimed;
    }
    if (claimed == 3)
        if (Text* t = rewardText.get()) t->gameObject()->SetActive(false);
}

void Achievement::ClaimRewards() {
    int sum = 0;
    {
        // The inner block closes the transaction before the gold is read back for the display.
        Profile::Transaction tx;
        for (int goal = 0; goal < 3; ++goal) {
            if (GoalState(goal) != kWaiting) continue;
            Profile::AddInt(ProfileKeys::TotalStarCount, 1);
            Profile::SetInt(ProfileKeys::QuestReward(questSavingName, goal), kClaimed);
            sum += rewards[goal];
        }
        Profile::AddInt(ProfileKeys::PMoney, sum);
    }
    if (GoalState(2) == kClaimed)
        if (Text* t = rewardText.get()) t->gameObject()->SetActive(false);
    const Scene* scene = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
    const bool garage = scene && (scene->name() == "Garage" || scene->name() == "Garage2");
    if (Text* gold = PMoneyText.get(); gold && garage)
        gold->text = std::to_string(Profile::GetInt(ProfileKeys::PMoney));
    Show(claimButton, false);
}

void Achievement::VisitFields(FieldVisitor& v) const {
    v.Field("questSavingName", questSavingName);
    v.Field("questSentence", questSentence);
    v.Field("questCounter", static_cast<int>(questCounter));
}
