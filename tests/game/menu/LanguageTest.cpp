/*
 * Checks the language assets themselves, the choice of asset by device language, and the
 * translation of screen labels. The English and Turkish assets are parallel lists read by
 * position, so most checks compare sizes rather than words. The device language is set before each
 * lookup, since the lookup depends on it.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageLabels.h"

namespace tv::test {
namespace {

using LanguageAssets = GameTest;

TEST_F(LanguageAssets, BothAssetsLineUpAndHoldTheGameSentences) {
    auto en = Language::English(), tr = Language::Turkish();
    // Both pointers are dereferenced below, so a missing asset must end the test here.
    ASSERT_TRUE(en && tr);
    const std::vector<std::string> sentences = {
        "Money is not enough.",
        "Money or Gold is not enough.",
        "Tip: Collect 5 stars to level up.",
        "Collect 5 stars to level up.",
        "Night mode is only active in the city map.",
        "Click on objects to open portal.",
        "Let's Surf!",
        "If you are connected to internet, Click the top right button",
        "Need Internet.",
        "The motorcycle will be put in the trunk of your car.",
        "Congratulations! You won Tournament!",
        "Your progress was restored from a damaged save.",
        "Your save was damaged and could not be restored.",
        "Your progress will not be saved on this device."};
    // Pins wording and order together: a sentence inserted in the middle would shift the index of
    // each one after it.
    EXPECT_EQ(en->TextNotes, sentences);
    for (const Language* l : {en.get(), tr.get()}) {
        SCOPED_TRACE(l->name);
        EXPECT_EQ(l->TextNotes.size(), sentences.size());
        EXPECT_EQ(l->TranslatedWords.size(), en->TranslatedWords.size());
        EXPECT_EQ(l->CharacterMenu.size(), en->CharacterMenu.size());
        EXPECT_EQ(l->LevelRewards.size(), 8u);
        EXPECT_EQ(l->ScreenWords.size(), en->ScreenWords.size());
        ASSERT_EQ(l->Quests.size(), 12u);
        // Each quest text must keep the "(0)" marker, which a translator could easily drop.
        for (auto& q : l->Quests) EXPECT_NE(q.find("(0)"), std::string::npos) << q;
        EXPECT_FALSE(l->Level.empty());
        EXPECT_FALSE(l->new7Cars.empty());
    }
    // Equal sizes would also hold if one asset were a copy of the other, so the contents must
    // differ.
    EXPECT_NE(tr->TextNotes, en->TextNotes);
}

TEST_F(LanguageAssets, DeviceLanguagePicksTheAsset) {
    const std::pair<const char*, const char*> cases[] = {
        {"tr", "Turkish"}, {"en", "English"}, {"de", "English"}};
    for (auto [code, asset] : cases) {
        app_->device().SetLanguage(code);
        EXPECT_EQ(Language::ForDevice()->name, asset) << code;
    }
}

TEST_F(LanguageAssets, ScreenLabelsSpeakTheDeviceLanguage) {
    const struct {
        const char* code;
        const char* english;
        // A word without a translation comes back unchanged, as does each word when the device
        // language is not Turkish.
        const char* shown;
    } cases[] = {{"tr", "GAS", "GAZ"},
                 {"tr", "Surf", "Sörf"},
                 {"tr", "Not a screen word", "Not a screen word"},
                 {"en", "GAS", "GAS"},
                 {"de", "Surf", "Surf"}};
    for (const auto& c : cases) {
        app_->device().SetLanguage(c.code);
        EXPECT_EQ(LanguageLabels::Say(c.english), c.shown) << c.code << " " << c.english;
    }
    // On a screen, inactive labels too.
    app_->device().SetLanguage("tr");
    GameObject* screen = GameObject::Create("Screen");
    GameObject* hidden = GameObject::Create("Hidden", screen->transform());
    // The label's parent is inactive, so the label can only be translated if the search also goes
    // through inactive children.
    hidden->SetActive(false);
    auto* label = GameObject::Create("Label", hidden->transform())->AddComponent<Text>();
    label->text = "BRAKE";
    screen->AddComponent<LanguageLabels>();
    Frames(1);
    EXPECT_EQ(label->text, "FREN");
}

}  // namespace
}  // namespace tv::test
