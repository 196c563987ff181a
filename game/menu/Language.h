#pragma once
// A language asset: every translatable text of the game in one language. The English and the
// Turkish assets have the same shape; lists line up by position.
#include <memory>
#include <string>
#include <vector>

struct Language {
    std::string name;                          // "English" or "Turkish"
    std::vector<std::string> TranslatedWords;  // the garage menu's texts, in its translation list's order
    std::string Level;                         // the word before the level number
    std::vector<std::string> Quests;           // one per quest row; "(0)" stands for the goal
    std::vector<std::string> CharacterMenu;
    std::string new7Cars;
    std::vector<std::string> TextNotes;
    std::vector<std::string> LevelRewards;
    // The fixed labels of the screens without a list of their own (the garage choice, the maps'
    // controls and options), lined up by position like the other lists.
    std::vector<std::string> ScreenWords;

    static constexpr const char* kEnglish = "Languages/English";
    static constexpr const char* kTurkish = "Languages/Turkish";
    // The asset the device's language asks for: Turkish on a Turkish device, English otherwise.
    static std::shared_ptr<Language> ForDevice();
    static std::shared_ptr<Language> English();
    static std::shared_ptr<Language> Turkish();
    static bool DeviceIsTurkish();
    // The entry of `to` at the position of the first entry of `from` equal to `words`; `words`
    // itself when `from` does not hold them or `to` is shorter.
    static std::string Lined(const std::vector<std::string>& from, const std::vector<std::string>& to,
                             const std::string& words);
};
