/*
 * Decides in Awake whether the character scene is passed through or stays, and later turns a
 * confirmed choice into a profile flag and a scene change. The stored CharacterSelected flag links
 * the two: Awake reads it, and SelectChar sets it before leaving. The confirm button only opens
 * the panel; paying and leaving happen in the panel's answer.
 */
#include "game/profile/CharacterMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/menu/TextNote.h"
#include "game/profile/GarageScene.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

namespace {

constexpr float kShortOfGoldSeconds = 2;

void Load(const std::string& scene) {
    if (!tv::Engine::Current()->LoadScene(scene)) tv::Log::Error("No scene '{}' to load", scene);
}

void SetActive(const tv::Ref<tv::GameObject>& g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace

void CharacterMenu::Awake() {
    const bool selected = Profile::GetBool(ProfileKeys::CharacterSelected);
    if (selected && !isComeOtherScene) {
        Load(GarageScene::ToEnter());
        return;
    }
    // Only ever raised here, so a component whose isFree is already set stays free even for a
    // player who has chosen before.
    if (!selected) isFree = true;
    // With fewer than two children neither variant is switched, which keeps GetChild(1) within
    // range.
    if (tv::GameObject* button = buyButton.get(); button && button->transform()->childCount() >= 2) {
        button->transform()->GetChild(0)->gameObject()->SetActive(isFree);
        button->transform()->GetChild(1)->gameObject()->SetActive(!isFree);
    }
}

void CharacterMenu::Start() { TranslateWords(); }

void CharacterMenu::TranslateWords() {
    if (!english) english = Language::English();
    if (!turkish) turkish = Language::Turkish();
    currentLanguage = Language::DeviceIsTurkish() ? turkish : english;
    if (!currentLanguage) return;
    const auto& words = currentLanguage->CharacterMenu;
    for (size_t i = 0; i < willTranslateWords.size() && i < words.size(); ++i)
        if (tv::Text* t = willTranslateWords[i].get()) t->text = words[i];
}

void CharacterMenu::BuyButton() { SetActive(yesNoPanel, true); }

void CharacterMenu::AreuSureYesNo(bool isYesorNoButton) {
    if (!isYesorNoButton) {
        SetActive(yesNoPanel, false);
        return;
    }
    if (isFree) {
        SelectChar();
        return;
    }
    if (Profile::GetInt(ProfileKeys::PMoney) >= kPaidPrice) {
        // Still open while SelectChar runs, so the quest count, the price and the
        // CharacterSelected flag commit together. A balance of exactly 350 is enough and ends at
        // 0.
        Profile::Transaction paid;
        Profile::AddInt(ProfileKeys::QuestDressUpCount, 1);
        Profile::AddInt(ProfileKeys::PMoney, -kPaidPrice);
        SelectChar();
    } else {
        TextNote::TextNotification("Money is not enough.", kShortOfGoldSeconds);
        SetActive(yesNoPanel, false);
    }
}

void CharacterMenu::SelectChar() {
    Profile::SetBool(ProfileKeys::CharacterSelected, true);
    Load(GarageScene::ToEnter());
}

void CharacterMenu::VisitFields(tv::FieldVisitor& v) const {
    v.Field("isFree", isFree);
    v.Field("isComeOtherScene", isComeOtherScene.get());
    v.Field("currentLanguage", currentLanguage ? currentLanguage->name : std::string());
}
