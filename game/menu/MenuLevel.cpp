// The level of the garage menu: the level from the star total, the eight level rewards, the
// first-run gold and the level-reward panel.
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageSystem.h"
#include "game/menu/Menu.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace {

enum class Refresh { None, Money, Gold };

struct LevelReward {
    int level;
    // The lambdas in the table capture nothing, which lets them convert to this plain function
    // pointer.
    void (*apply)();
    Refresh refresh;
};

// In reward order; reward n is "LevelReward_" + n and the (n − 1)-th reward widget.
const LevelReward kRewards[] = {
    {3, [] { Profile::SetBool(ProfileKeys::DecreaseADS, true); }, Refresh::None},
    {7, [] { Profile::SetInt(ProfileKeys::DriftPointMultiplyLevel, 1); }, Refresh::None},
    {10, [] { Profile::AddInt(ProfileKeys::Money, 250000); }, Refresh::Money},
    {14, [] { Profile::SetInt(ProfileKeys::DriftPointMultiplyLevel, 2); }, Refresh::None},
    {19, [] { Profile::SetBool(ProfileKeys::VideoADS_RewardMultiply, true); }, Refresh::None},
    {23, [] { Profile::AddInt(ProfileKeys::Money, 1000000); }, Refresh::Money},
    {27, [] { Profile::AddInt(ProfileKeys::PMoney, 17500); }, Refresh::Gold},
    {30, [] { Profile::SetInt(ProfileKeys::NoADS, 1); }, Refresh::None},
};

constexpr const char* kOpenState = "LevelRewards_OpenPanelAnim";
constexpr const char* kOpenParameter = "isOpenClose";

}  // namespace

// Grants the rewards that are reached but not yet flagged; each grant sets its own profile flag,
// so a repeated call grants nothing twice.
void Menu::LevelSystem() {
    // Five stars make a level, counting from 1: 9 stars give 1.8, cut to 1, plus 1 is level 2; 10
    // stars give level 3 and with it the first reward.
    const int stars = Profile::GetInt(ProfileKeys::TotalStarCount);
    // Single-precision division, truncated, as the level has always been computed.
    const int level = static_cast<int>(static_cast<float>(stars) / 5.f) + 1;
    Profile::SetInt(ProfileKeys::Level, level);
    Profile::SetInt(ProfileKeys::QuestLevelUpCount, Profile::GetInt(ProfileKeys::Level));
    if (tv::Text* t = starText.get()) t->text = std::to_string(stars);
    const auto& lang =
        LanguageSystem::currentLanguage.get() ? LanguageSystem::currentLanguage.get() : Language::ForDevice();
    if (tv::Text* t = levelText.get()) t->text = lang->Level + " " + std::to_string(level);

    for (size_t i = 0; i < std::size(kRewards); ++i) {
        const LevelReward& reward = kRewards[i];
        // Stopping here relies on the table rising by level: at level 8 the rewards for 3 and 7
        // are handled and the one for 10 ends the loop.
        if (level < reward.level) break;
        const std::string flag = ProfileKeys::LevelReward(static_cast<int>(i) + 1);
        if (!Profile::GetBool(flag)) {
            {
                // The reward and its flag are written within one transaction, which ends with this
                // block, before the text is refreshed.
                Profile::Transaction granted;
                reward.apply();
                Profile::SetBool(flag, true);
            }
            const char* key = reward.refresh == Refresh::Money  ? ProfileKeys::Money
                              : reward.refresh == Refresh::Gold ? ProfileKeys::PMoney
                                                                : nullptr;
            // Refresh::None also selects pMoneyText here, but its null key keeps the next line
            // from writing to it.
            const tv::Ref<tv::Text>& widget = reward.refresh == Refresh::Money ? moneyText : pMoneyText;
            if (key && widget) widget->text = std::to_string(Profile::GetInt(key));
        }
        // Outside the flag test, so rewards granted on earlier calls turn green too.
        if (i < levelRewardTexts.size() && levelRewardTexts[i])
            levelRewardTexts[i]->color = tv::Color::Green();
    }
}

// Sets the balance to 150 instead of adding to it, so the flag has to limit this to one run.
void Menu::RemainingPaintCount() {
    if (!Profile::GetBool(ProfileKeys::BoyamaBaslangic)) {
        Profile::Transaction grant;
        Profile::SetInt(ProfileKeys::PMoney, 150);
        Profile::SetBool(ProfileKeys::BoyamaBaslangic, true);
    }
}

void Menu::LevelRewardPanel() { StartCoroutine(RewardPanel()); }

// Closes the panel if it is in the open state; otherwise opens it and closes it again after
// kRewardPanelSeconds. The animator sits on the button's parent, and without one nothing happens.
tv::Routine Menu::RewardPanel() {
    tv::GameObject* button = levelRewardButton.get();
    tv::Transform* parent = button ? button->transform()->parent() : nullptr;
    tv::Ref<tv::Animator> animator = parent ? parent->gameObject()->GetComponent<tv::Animator>() : nullptr;
    if (!animator) co_return;
    tv::Ref<tv::GameObject> arrow =
        button->transform()->childCount() > 0 ? button->transform()->GetChild(0)->gameObject() : nullptr;
    auto turnArrow = [&arrow](float degrees) {
        if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, degrees});
    };
    if (animator->IsName(kOpenState)) {
        animator->SetBool(kOpenParameter, false);
        turnArrow(0);
        co_return;
    }
    animator->SetBool(kOpenParameter, true);
    turnArrow(180);
    // A close is already pending from an earlier press; it will close the panel.
    if (isWaitingClosePanel) co_return;
    isWaitingClosePanel = true;
    co_await tv::WaitSeconds{kRewardPanelSeconds};
    // The wait spans frames, so the references are tested again before use; the raw button pointer
    // is not touched after it.
    if (animator) animator->SetBool(kOpenParameter, false);
    turnArrow(0);
    isWaitingClosePanel = false;
}
