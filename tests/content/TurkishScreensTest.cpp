// Every screen of the game on a Turkish device: each label a player can read is one of the
// Turkish asset's texts, a number or symbol, or the game's name. A label left in English only
// (built into a scene and never translated) fails, with the scene and the label's path.
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/menu/Language.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/GameTest.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace tv::test {
namespace {

struct ScreenCase {
    const char* scene;
    bool secondGarageBought;
};

constexpr ScreenCase kScreens[] = {{"Characters", false}, {"GarageMenu", false},     {"GarageMenu", true},
                                   {"Garage", false},     {"Garage2", true},         {"City", false},
                                   {"City_Night", false}, {"Desert", false},         {"Desert2", false},
                                   {"Forest", false},     {"SnowyMountains", false}, {"DualoSandbox", false}};

// Words every language writes alike: the game's name, the gear letters and the phone's weekday,
// which is English on every device.
const std::set<std::string> kSameInEveryLanguage = {"TORQUEVILLE", "X",   "x",   "N",   "R",   "D",   "D/R",
                                                    "Sun",         "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::set<std::string> TurkishTexts() {
    const auto tr = Language::Turkish();
    std::set<std::string> all{tr->Level, tr->new7Cars};
    for (const auto* list : {&tr->TranslatedWords, &tr->Quests, &tr->CharacterMenu, &tr->TextNotes,
                             &tr->LevelRewards, &tr->ScreenWords})
        all.insert(list->begin(), list->end());
    return all;
}

bool HasLetters(const std::string& s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool Readable(const std::string& text, const std::set<std::string>& turkish) {
    if (!HasLetters(text) || kSameInEveryLanguage.contains(text) || turkish.contains(text)) return true;
    // A quest sentence with its goal in place of "(0)".
    for (const std::string& quest : Language::Turkish()->Quests)
        if (const size_t at = quest.find("(0)"); at != std::string::npos && text.size() > quest.size() - 3 &&
                                                 text.starts_with(quest.substr(0, at)) &&
                                                 text.ends_with(quest.substr(at + 3)))
            if (!HasLetters(text.substr(at, text.size() - (quest.size() - 3)))) return true;
    // "Seviye 4", "Seviye: 1", "GİRİŞ 20000", "x1.5": a Turkish text (the level word, a screen
    // word) or a symbol, and a number.
    const size_t words = text.find_last_not_of("0123456789.");
    if (words + 1 == text.size()) return false;
    const std::string head = text.substr(0, words + 1);
    const std::string trimmed = head.substr(0, head.find_last_not_of(' ') + 1);
    return turkish.contains(head) || turkish.contains(trimmed) || kSameInEveryLanguage.contains(trimmed) ||
           head == Language::Turkish()->Level + " ";
}

class TurkishScreens : public GameTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TurkishScreens, EveryLabelIsInTurkish) {
    app_->device().SetLanguage("tr");
    Profile::SetBool(ProfileKeys::Garage2, GetParam().secondGarageBought);
    ASSERT_TRUE(app_->engine().LoadSceneNow(GetParam().scene));
    Frames(3);
    const std::set<std::string> turkish = TurkishTexts();
    int labels = 0;
    for (const Text* t : GameObject::FindObjectsOfType<Text>(true)) {
        ++labels;
        EXPECT_TRUE(Readable(t->text, turkish)) << t->gameObject()->Path() << ": \"" << t->text << "\"";
    }
    EXPECT_GT(labels, 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, TurkishScreens, ::testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.scene) + (info.param.secondGarageBought ? "_bought" : "");
});

}  // namespace
}  // namespace tv::test
