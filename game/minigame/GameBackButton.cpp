/*
 * Plays the click and enters MenuState; leaving GamePlayState on the way adds the run's play time.
 */
#include "game/minigame/GameBackButton.h"

#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/MenuState.h"

void GameBackButton::OnClickBackButton() {
    Managers::Audio()->PlayUIClick();
    Managers::Game()->SetState<MenuState>();
}
