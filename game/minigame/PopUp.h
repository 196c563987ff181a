#pragma once
// The three popups. Each is the child of a holder object that is shown and hidden with it.
#include "engine/core/Component.h"

class PopUp : public tv::Component {
public:
    tv::Ref<tv::GameObject> gameOverPopUp, settingsPopUp, playerStatsPopUp;

    void ActivateGameOverPopUp() { Open(gameOverPopUp.get()); }
    void ActivateSettingsPopUp() { Open(settingsPopUp.get()); }
    void ActivatePlayerStatsPopUp() { Open(playerStatsPopUp.get()); }

    // Hides the popup and its holder.
    static void Close(tv::GameObject* popup);

private:
    // Shows the holder and the popup, which becomes the UI manager's active popup.
    static void Open(tv::GameObject* popup);
};
