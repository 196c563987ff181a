/*
 * Handles a press on a garage button: buys the second garage if it is not owned yet, stores the
 * choice and loads the scene that has the button's name. The Garage2 flag decides in Start whether
 * the padlocks go or the locked garage gets its label, and a purchase removes the padlocks through
 * the same helper.
 */
#include "game/profile/GarageSelect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/TextNote.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace {
constexpr float kShortSeconds = 1;
}

void GarageSelect::Start() {
    if (Profile::GetBool(ProfileKeys::Garage2))
        DestroyLocks();
    else
        TranslateWords();
}

void GarageSelect::TranslateWords() {
    if (!english) english = Language::English();
    if (!turkish) turkish = Language::Turkish();
    const auto& lang = Language::DeviceIsTurkish() ? turkish : english;
    if (tv::Text* label = new7Cars.get(); label && lang) label->text = lang->new7Cars;
}

void GarageSelect::DestroyLocks() {
    for (const auto& lock : {Lock1, Lock2, Lock3})
        if (lock) tv::Destroy(lock.get());
}

void GarageSelect::SelectGarage(tv::Button& button) {
    const std::string garage = button.gameObject()->name;
    if (garage == kSecondGarage && !Profile::GetBool(ProfileKeys::Garage2)) {
        // Both balances must cover their part: 450000 money with 4999 gold is refused, before
        // anything is written.
        if (Profile::GetInt(ProfileKeys::Money) < kSecondGarageMoney ||
            Profile::GetInt(ProfileKeys::PMoney) < kSecondGarageGold) {
            TextNote::TextNotification("Money or Gold is not enough.", kShortSeconds);
            return;
        }
        {
            // The inner block closes this transaction before the padlocks go and the scene load
            // begins.
            Profile::Transaction purchase;
            Profile::AddInt(ProfileKeys::Money, -kSecondGarageMoney);
            Profile::AddInt(ProfileKeys::PMoney, -kSecondGarageGold);
            Profile::SetBool(ProfileKeys::Garage2, true);
        }
        DestroyLocks();
    }
    // Tested before the choice is stored, so an unregistered name never replaces the remembered
    // garage.
    if (!tv::Engine::IsSceneRegistered(garage)) {
        tv::Log::Error("No garage scene '{}'", garage);
        return;
    }
    Profile::SetString(ProfileKeys::SelectedGarageName, garage);
    Profile::SetBool(ProfileKeys::isSelectedGarage, true);
    if (Loading) Loading->SetActive(true);
    tv::Engine::Current()->LoadScene(garage);
}
