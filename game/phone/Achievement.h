#pragma once
// One quest row of the phone's "Achievements" screen: a quest counter of the profile, three goals
// of rising size and the gold each pays. A refresh lights one star per goal reached and marks each
// newly reached goal as waiting; a claim pays every waiting goal at once, with a star each.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <cstdint>
#include <string>

namespace tv {
class Image;
class Slider;
class Text;
}  // namespace tv

class Achievement : public tv::Component {
public:
    // Goal states under the counter key + "_Reward" + goal.
    static constexpr int kNotMet = 0, kWaiting = 1, kClaimed = 2;

    tv::Ref<tv::Slider> processSlider;
    tv::Ref<tv::Text> processCounterText;
    tv::Ref<tv::Text> questText;
    tv::Ref<tv::Text> rewardText;
    tv::Ref<tv::Text> PMoneyText;  // the garages' gold display; empty elsewhere
    std::array<tv::Ref<tv::Image>, 3> stars;
    std::array<int32_t, 3> goalNumber{};
    std::array<int32_t, 3> rewards{};
    std::string questSavingName;
    std::string questSentence;
    int32_t questCounter = 0;
    tv::Ref<tv::GameObject> claimButton;

    void OnEnable() override { checkQuest(); }

    void checkQuest();
    void RewardControl();
    void ClaimRewards();

    // The state of goal `goal` (0..2) of this row.
    int GoalState(int goal) const;

    void VisitFields(tv::FieldVisitor& v) const override;
};
