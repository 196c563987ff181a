/*
 * Settles a finished run in a fixed order: statistics first, then the popup that reads them, then
 * the sound and the clearing of the road.
 */
#include "game/minigame/GameOverState.h"

#include "engine/core/Log.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/PopUp.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

void GameOverState::OnActivate() {
    // From here on, further contacts decide nothing and the spawn loops find their condition
    // false.
    Managers::Game()->isGameActive = false;
    PlayerStats& stats = GameManager::stats;
    ++stats.numberOfGames;
    // A run that ends above the best score becomes the best, and is cheered instead of mourned.
    const bool best = Managers::Score()->currentScore > stats.highScore;
    // A tie is no new best: with a best of 10, a run of 10 plays the lose sound and 11 the win
    // sound.
    if (best) stats.highScore = Managers::Score()->currentScore;
    if (UIManager* ui = Managers::UI(); ui && ui->popUps) ui->popUps->ActivateGameOverPopUp();
    if (best)
        Managers::Audio()->PlayWinSound();
    else
        Managers::Audio()->PlayLoseSound();
    Managers::Spawner()->StopSpawning();
    Managers::Spawner()->ClearObstacles();
}

void GameOverState::OnDeactivate() { tv::Log::Debug("GameOverState: left"); }
