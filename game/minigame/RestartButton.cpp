/*
 * Starts the new run first, then closes the game-over popup with its holder and removes what the
 * last run left on the road.
 */
#include "game/minigame/RestartButton.h"

#include "game/minigame/GameManager.h"
#include "game/minigame/GamePlayState.h"
#include "game/minigame/Managers.h"
#include "game/minigame/PopUp.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

void RestartButton::OnClickRestartButton() {
    Managers::Game()->SetState<GamePlayState>();
    if (UIManager* ui = Managers::UI(); ui && ui->popUps) PopUp::Close(ui->popUps->gameOverPopUp.get());
    Managers::Spawner()->ClearObstacles();
}
