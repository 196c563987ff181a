#pragma once
// The character scene's menu. A returning player passes straight through to the remembered
// garage (or the garage choice); otherwise the player dresses the figure and confirms: free the
// first time, 350 gold afterwards, asked on a yes/no panel. Its program-wide flag is set by the
// garage menu when the player goes back to the character scene, so that the scene no longer
// passes straight through in that run.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "game/menu/Language.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {
class Text;
}

class CharacterMenu : public tv::Component {
public:
    static constexpr int kPaidPrice = 350;  // gold, every confirmation after the first

    // The character scene was opened from a garage; never cleared during the run.
    static inline tv::ProgramWide<bool> isComeOtherScene{false};

    tv::Ref<tv::GameObject> buyButton;   // first child: the free variant, second: the paid one
    tv::Ref<tv::GameObject> yesNoPanel;  // asks before confirming
    bool isFree = false;
    std::vector<tv::Ref<tv::Text>> willTranslateWords;  // in the assets' CharacterMenu order
    // The two assets; the resources "Languages/English" and "Languages/Turkish" when not set.
    std::shared_ptr<Language> english, turkish, currentLanguage;

    // Bound to the confirm button: asks on the yes/no panel.
    void BuyButton();
    // Bound to the panel's yes (true) and no (false) buttons.
    void AreuSureYesNo(bool isYesorNoButton);
    // Marks the character chosen and leaves for the garage at once.
    void SelectChar();
    void TranslateWords();

    void Awake() override;
    void Start() override;
    void VisitFields(tv::FieldVisitor& v) const override;
};
