#include "../GameTest.h"

#include "engine/platform/Device.h"
#include "game/menu/Language.h"

namespace tv::test {
namespace {

using LanguageAssets = GameTest;

TEST_F(LanguageAssets, BothAssetsLineUpAndHoldTheGameSentences) {
    auto en = Language::English(), tr = Language::Turkish();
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
    EXPECT_EQ(en->TextNotes, sentences);
    for (const Language* l : {en.get(), tr.get()}) {
        SCOPED_TRACE(l->name);
        EXPECT_EQ(l->TextNotes.size(), sentences.size());
        EXPECT_EQ(l->TranslatedWords.size(), en->TranslatedWords.size());
        EXPECT_EQ(l->CharacterMenu.size(), en->CharacterMenu.size());
        EXPECT_EQ(l->LevelRewards.size(), 8u);
        ASSERT_EQ(l->Quests.size(), 12u);
        for (auto& q : l->Quests) EXPECT_NE(q.find("(0)"), std::string::npos) << q;
        EXPECT_FALSE(l->Level.empty());
        EXPECT_FALSE(l->new7Cars.empty());
    }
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

}  // namespace
}  // namespace tv::test
