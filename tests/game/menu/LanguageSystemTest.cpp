/*
 * Checks that a LanguageSystem fills the texts handed to it from the asset for the device
 * language, entry by entry, and publishes that asset as the current language.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageSystem.h"

namespace tv::test {
namespace {

using GarageTexts = GameTest;

TEST_F(GarageTexts, AreFilledInTheDeviceLanguageWhenTheSystemIsCreated) {
    for (const char* code : {"tr", "en", "de"}) {
        SCOPED_TRACE(code);
        app_->device().SetLanguage(code);
        std::vector<Ref<Text>> words, rewards;
        for (int i = 0; i < 3; ++i) words.push_back(GameObject::Create("Word")->AddComponent<Text>());
        for (int i = 0; i < 8; ++i) rewards.push_back(GameObject::Create("Reward")->AddComponent<Text>());
        auto* holder = GameObject::Create("Language");
        holder->SetActive(false);  // settings first, as a scene file would have them
        auto* system = holder->AddComponent<LanguageSystem>();
        system->willTranslateTexts = words;
        system->levelRewards_Texts = rewards;
        // Activation sets off the translation. No frame is run before the checks, so the texts
        // must be filled within this call.
        holder->SetActive(true);
        // German stands for a language without an asset of its own and ends up with English.
        const auto want = std::string(code) == "tr" ? Language::Turkish() : Language::English();
        EXPECT_EQ(LanguageSystem::currentLanguage.get(), want);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(words[i]->text, want->TranslatedWords[i]);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(rewards[i]->text, want->LevelRewards[i]);
    }
}

}  // namespace
}  // namespace tv::test
