/*
 * Plays the click and enters MenuState, which hides the panel and resets the score.
 */
#include "game/minigame/HomeButton.h"

#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/MenuState.h"

void HomeButton::OnClickHomeButton() {
    Managers::Audio()->PlayUIClick();
    Managers::Game()->SetState<MenuState>();
}
