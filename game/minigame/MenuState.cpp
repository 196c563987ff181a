/*
 * Brings the mini-game back to rest, whether it has just started or a run or game over was left.
 */
#include "game/minigame/MenuState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

void MenuState::OnActivate() {
    if (UIManager* ui = Managers::UI()) {
        if (ui->panel) ui->panel->SetActive(false);
        ui->ActivateUI(Menus::MAIN);
    }
    // With this false, objects not yet removed decide nothing on contact, and EndRunIfActive does
    // not start a game over.
    Managers::Game()->isGameActive = false;
    Managers::Score()->ResetScore();
    // A run left by the back button leaves nothing falling and no music behind.
    Managers::Spawner()->StopSpawning();
    Managers::Spawner()->ClearObstacles();
    Managers::Audio()->StopGameMusic();
}

void MenuState::OnDeactivate() { tv::Log::Debug("MenuState: left"); }
