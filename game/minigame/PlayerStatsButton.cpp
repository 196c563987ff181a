/*
 * Plays the click, then gives the UI manager the PopUp method that opens the statistics; without a
 * UI manager only the click sounds.
 */
#include "game/minigame/PlayerStatsButton.h"

#include "game/minigame/AudioManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/PopUp.h"
#include "game/minigame/UIManager.h"

void PlayerStatsButton::OnClickPlayerStatsButton() {
    Managers::Audio()->PlayUIClick();
    if (UIManager* ui = Managers::UI()) ui->OpenPopUp(&PopUp::ActivatePlayerStatsPopUp);
}
