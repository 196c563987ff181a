#pragma once
// The phone's quest badge: one on the phone button and one on the achievements icon, both lit
// while some quest row has reached the goal it showed and its last goal is not yet claimed. The
// number always reads 1.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace tv {
class Text;
}
class Achievement;

class PhoneNotification : public tv::Component {
public:
    static constexpr float kPeriod = 3;  // seconds between two looks at the rows

    tv::Ref<tv::GameObject> notificationBell, notificationBell2;
    tv::Ref<tv::Text> notificationNumber, notificationNumber2;
    tv::Ref<tv::GameObject> achievementPanel;
    std::vector<tv::Ref<Achievement>> achievements;

    void Start() override;

    // Takes the rows under the panel, in child order, and refreshes each once.
    void AttachAchievements();
    void ControlAchievements();

    void VisitFields(tv::FieldVisitor& v) const override;
};
