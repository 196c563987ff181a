#include "game/menu/LanguageSystem.h"

#include "engine/ui/Text.h"

namespace {

// Widget i shows entry i; a list of the asset that is shorter than the widget list leaves the
// remaining widgets as they are.
void Fill(const std::vector<tv::Ref<tv::Text>>& widgets, const std::vector<std::string>& words) {
    for (size_t i = 0; i < widgets.size() && i < words.size(); ++i)
        if (tv::Text* t = widgets[i].get()) t->text = words[i];
}

}  // namespace

void LanguageSystem::Awake() {
    if (!turkish) turkish = Language::Turkish();
    if (!english) english = Language::English();
    const auto& lang = Language::DeviceIsTurkish() ? turkish : english;
    currentLanguage = lang;
    Fill(willTranslateTexts, lang->TranslatedWords);
    Fill(levelRewards_Texts, lang->LevelRewards);
}

void LanguageSystem::VisitFields(tv::FieldVisitor& v) const {
    const auto& lang = currentLanguage.get();
    v.Field("currentLanguage", lang ? lang->name : std::string());
}
