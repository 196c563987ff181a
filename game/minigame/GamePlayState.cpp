/*
 * Sets up a run from a clean slate, with difficulty and score reset before anything spawns, and
 * adds its length to the statistics on leaving.
 */
#include "game/minigame/GamePlayState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

void GamePlayState::OnActivate() {
    if (UIManager* ui = Managers::UI()) {
        if (ui->panel) ui->panel->SetActive(false);
        ui->ActivateUI(Menus::INGAME);
    }
    Managers::Difficulty()->ResetDifficulty();
    // The spawn loops end when they find this false, so it is set before they start.
    Managers::Game()->isGameActive = true;
    Managers::Score()->ResetScore();
    Managers::Spawner()->StartSpawning();
    Managers::Audio()->PlayGameMusic();
    gamePlayDuration = tv::Time::time;
}

void GamePlayState::OnDeactivate() {
    // Runs on game over and on leaving for the menu: from 12.5 to 40 adds 27.5 s.
    GameManager::stats->timeSpent += static_cast<float>(tv::Time::time - gamePlayDuration);
}
