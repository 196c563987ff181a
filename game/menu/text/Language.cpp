/*
 * Loads the English and Turkish word lists from JSON and translates by position. Each language is
 * registered with Resources under its path, and English and Turkish fetch it from there. Lined
 * relies on both files keeping their lists in the same order, as an entry's index is the only link
 * between the languages.
 */
#include "game/menu/Language.h"

#include "engine/app/App.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"

#include <algorithm>

namespace {

using tv::json_asset::List;
using tv::json_asset::Word;

// The language files ship with the game; a damaged one still gives an (empty) asset.
std::shared_ptr<Language> LoadLanguage(const std::string& path, const char* name) {
    auto lang = std::make_shared<Language>();
    lang->name = name;
    const auto asset = tv::json_asset::Load(path, "language");
    if (!asset) return lang;
    const nlohmann::json& j = *asset;
    lang->TranslatedWords = List(j, "TranslatedWords");
    lang->Level = Word(j, "Level");
    lang->Quests = List(j, "Quests");
    lang->CharacterMenu = List(j, "CharacterMenu");
    lang->new7Cars = Word(j, "new7Cars");
    lang->TextNotes = List(j, "TextNotes");
    lang->LevelRewards = List(j, "LevelRewards");
    lang->ScreenWords = List(j, "ScreenWords");
    return lang;
}

// Initialising this constant does the registration, so no set-up call is needed.
const bool registered = [] {
    tv::Resources::Register<Language>(Language::kEnglish,
                                      [] { return LoadLanguage(Language::kEnglish, "English"); });
    tv::Resources::Register<Language>(Language::kTurkish,
                                      [] { return LoadLanguage(Language::kTurkish, "Turkish"); });
    return true;
}();

}  // namespace

std::shared_ptr<Language> Language::English() { return tv::Resources::Load<Language>(kEnglish); }
std::shared_ptr<Language> Language::Turkish() { return tv::Resources::Load<Language>(kTurkish); }
// Only the exact code "tr" selects Turkish; any other language gets English.
bool Language::DeviceIsTurkish() { return tv::App::Current()->device().Language() == "tr"; }
std::shared_ptr<Language> Language::ForDevice() { return DeviceIsTurkish() ? Turkish() : English(); }

// With from = {"A", "B"} and to = {"X"}, "A" gives "X", while "B" has no partner at index 1 and
// comes back unchanged. Lists left empty by a failed load therefore give the original words, and a
// repeated entry uses its first position.
std::string Language::Lined(const std::vector<std::string>& from, const std::vector<std::string>& to,
                            const std::string& words) {
    const auto it = std::find(from.begin(), from.end(), words);
    const auto i = static_cast<size_t>(it - from.begin());
    return it != from.end() && i < to.size() ? to[i] : words;
}
