/*
 * Runs one state at a time: Enter swaps the states and Update passes the frame on to the current
 * one.
 */
#include "game/minigame/GameManager.h"

#include "game/minigame/GameOverState.h"
#include "game/minigame/GamePlayState.h"
#include "game/minigame/MenuState.h"

void GameManager::Start() { SetState<MenuState>(); }

void GameManager::Update() {
    if (StatesBase* s = State()) s->OnUpdate();
}

void GameManager::Enter(StatesBase* next) {
    if (StatesBase* s = State()) s->OnDeactivate();
    // Stored before OnActivate, so State() already returns the new state while that state sets
    // itself up.
    currentState_ = next;
    if (next) next->OnActivate();
}

void GameManager::EndRunIfActive() {
    // The game over clears isGameActive, so a second call does not count the same run twice.
    if (isGameActive && dynamic_cast<GamePlayState*>(State())) SetState<GameOverState>();
}

void GameManager::VisitFields(tv::FieldVisitor& v) const {
    const StatesBase* s = State();
    v.Field("state", s ? s->ToString() : std::string());
    v.Field("isGameActive", isGameActive);
    v.Field("highScore", stats->highScore);
    v.Field("totalScore", stats->totalScore);
    v.Field("timeSpent", stats->timeSpent);
    v.Field("numberOfGames", stats->numberOfGames);
}
