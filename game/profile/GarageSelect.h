#pragma once
// The garage choice: "Garage" is free, "Garage2" is bought once for money and gold together and
// opens on the same press. The chosen garage is remembered, so later runs go straight to it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/menu/Language.h"
#include "game/profile/GarageScene.h"

#include <memory>

namespace tv {
class Button;
class Text;
}  // namespace tv

class GarageSelect : public tv::Component {
public:
    static constexpr const char* kSecondGarage = GarageScene::kSecondGarage;
    static constexpr int kSecondGarageMoney = 450000, kSecondGarageGold = 5000;

    tv::Ref<tv::GameObject> Loading;              // shown while the garage loads
    tv::Ref<tv::GameObject> Lock1, Lock2, Lock3;  // the second garage's padlocks
    tv::Ref<tv::Text> new7Cars;                   // the locked second garage's label; may be absent
    // The two assets; the resources "Languages/English" and "Languages/Turkish" when not set.
    std::shared_ptr<Language> english, turkish;

    // Bound to each garage button, named after its garage scene.
    void SelectGarage(tv::Button& button);
    void TranslateWords();

    void Start() override;

private:
    void DestroyLocks();
};
