/*
 * Polls the achievement rows and switches both badges together. Start collects the rows once, then
 * a repeating timer runs ControlAchievements, so a change in progress shows at the next poll, not
 * at once. Rows added to the panel later are noticed only after AttachAchievements runs again.
 */
#include "game/phone/PhoneNotification.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/phone/Achievement.h"
#include "game/profile/Profile.h"

using namespace tv;

void PhoneNotification::Start() {
    AttachAchievements();
    InvokeRepeating([this] { ControlAchievements(); }, 0, kPeriod);
}

void PhoneNotification::AttachAchievements() {
    // Cleared first, so a repeated call does not list rows twice.
    achievements.clear();
    GameObject* panel = achievementPanel.get();
    if (!panel) return;
    for (int i = 0; i < panel->transform()->childCount(); ++i)
        if (auto* row = panel->transform()->GetChild(i)->gameObject()->GetComponent<Achievement>()) {
            achievements.emplace_back(row);
            row->checkQuest();
        }
}

void PhoneNotification::ControlAchievements() {
    bool ready = false;
    for (const Ref<Achievement>& a : achievements) {
        const Achievement* row = a.get();
        const Slider* slider = row ? row->processSlider.get() : nullptr;
        if (!slider) continue;
        // The saved count is compared with the slider's current maximum: 5 saved against a maximum
        // of 5 qualifies, 4 does not. One qualifying row settles the result, hence the break.
        if (Profile::GetInt(row->questSavingName) >= slider->maxValue &&
            row->GoalState(2) != Achievement::kClaimed) {
            ready = true;
            break;
        }
    }
    for (const Ref<GameObject>& bell : {notificationBell, notificationBell2})
        if (GameObject* b = bell.get()) b->SetActive(ready);
    if (!ready) return;
    // However many rows wait.
    const std::string one = std::to_string(1);
    for (const Ref<Text>& number : {notificationNumber, notificationNumber2})
        if (Text* t = number.get()) t->text = one;
}

void PhoneNotification::VisitFields(FieldVisitor& v) const {
    const GameObject* bell = notificationBell.get();
    v.Field("lit", bell && bell->activeSelf());
    v.Field("rows", static_cast<int>(achievements.size()));
}
