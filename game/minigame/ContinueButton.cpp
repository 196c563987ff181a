/*
 * Plays the UI click and switches the state machine to GamePlayState, whose activation sets up the
 * run.
 */
#include "game/minigame/ContinueButton.h"

#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GamePlayState.h"
#include "game/minigame/Managers.h"

void ContinueButton::OnClickContinueButton() {
    Managers::Audio()->PlayUIClick();
    Managers::Game()->SetState<GamePlayState>();
}
