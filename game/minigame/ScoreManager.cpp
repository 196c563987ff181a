/*
 * Keeps the run's score and refreshes the in-game text whenever it changes.
 */
#include "game/minigame/ScoreManager.h"

#include "game/minigame/GameManager.h"
#include "game/minigame/InGameUI.h"
#include "game/minigame/Managers.h"
#include "game/minigame/UIManager.h"

namespace {
void ShowScore() {
    if (UIManager* ui = Managers::UI(); ui && ui->inGameUI) ui->inGameUI->UpdateScoreUI();
}
}  // namespace

void ScoreManager::ResetScore() {
    currentScore = 0;
    highScore = GameManager::stats->highScore;
    ShowScore();
}

void ScoreManager::OnScore(int32_t scoreIncreaseAmount) {
    currentScore += scoreIncreaseAmount;
    ShowScore();
    // Added point by point, so a run left early for the menu still keeps its points in the total.
    GameManager::stats->totalScore += scoreIncreaseAmount;
}
