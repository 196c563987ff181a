#pragma once
// The popup at the end of a run: the run's score and the best score; it stays until a button
// closes it.
#include "engine/core/Component.h"

namespace tv {
class Text;
}

class GameOverPopUp : public tv::Component {
public:
    tv::Ref<tv::Text> score, highScore;

    // The score slides off the in-game screen while the popup shows it, and back when it goes.
    void OnEnable() override;
    void OnDisable() override;
    void BackToMainMenu();
};
