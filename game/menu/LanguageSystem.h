#pragma once
// Fills the garage menu's fixed texts and level-reward texts in the device's language, and
// makes that language the program's current one (the level word and the quest sentences are
// read from it, in the garage and in the maps reached from it).
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"
#include "game/menu/Language.h"

#include <memory>
#include <vector>

namespace tv {
class Text;
}

class LanguageSystem : public tv::Component {
public:
    std::vector<tv::Ref<tv::Text>> willTranslateTexts;  // in TranslatedWords order
    std::vector<tv::Ref<tv::Text>> levelRewards_Texts;  // the eight level rewards, in order
    // The two assets; the resources "Languages/Turkish" and "Languages/English" when not set.
    std::shared_ptr<Language> turkish, english;

    static inline tv::ProgramWide<std::shared_ptr<Language>> currentLanguage;

    void Awake() override;
    void VisitFields(tv::FieldVisitor& v) const override;
};
