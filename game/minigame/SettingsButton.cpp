/*
 * Plays the click, then has the UI manager open the settings popup; without one only the click
 * sounds.
 */
#include "game/minigame/SettingsButton.h"

#include "game/minigame/AudioManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/PopUp.h"
#include "game/minigame/UIManager.h"

void SettingsButton::OnClickSettingsButton() {
    Managers::Audio()->PlayUIClick();
    if (UIManager* ui = Managers::UI()) ui->OpenPopUp(&PopUp::ActivateSettingsPopUp);
}
