/*
 * Fills in the two score lines as the popup opens and moves the in-game score out of its way.
 * Closing the popup, by whichever button, brings that score back through OnDisable.
 */
#include "game/minigame/GameOverPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageLabels.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/InGameUI.h"
#include "game/minigame/Managers.h"
#include "game/minigame/MenuState.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/UIManager.h"

void GameOverPopUp::OnEnable() {
    const ScoreManager* s = Managers::Score();
    if (score && s) score->text = LanguageLabels::Say("Score:") + " " + std::to_string(s->currentScore);
    // GameOverState stores a new best score before it opens the popup, so this line already
    // includes the run just ended.
    if (highScore)
        highScore->text = LanguageLabels::Say("Best:") + " " + std::to_string(GameManager::stats->highScore);
    if (UIManager* ui = Managers::UI()) {
        if (ui->panel) ui->panel->SetActive(true);
        if (ui->inGameUI) ui->inGameUI->InGameUIEndAnimation();
    }
}

void GameOverPopUp::OnDisable() {
    // The UI manager can be gone by now, when the mini-game itself is being removed.
    if (UIManager* ui = Managers::UI(); ui && ui->inGameUI) ui->inGameUI->InGameUIStartAnimation();
}

void GameOverPopUp::BackToMainMenu() {
    Managers::Audio()->PlayUIClick();
    if (UIManager* ui = Managers::UI(); ui && ui->panel) ui->panel->SetActive(false);
    Managers::Game()->SetState<MenuState>();
    gameObject()->SetActive(false);
}
