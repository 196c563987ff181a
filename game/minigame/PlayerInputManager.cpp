/*
 * Passes a touch to the chosen car as a lane change; without a game or that car, nothing happens.
 */
#include "game/minigame/PlayerInputManager.h"

#include "game/minigame/Car.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"

void PlayerInputManager::TouchInput(bool leftRight) {
    GameManager* game = Managers::Game();
    if (!game) return;
    if (Car* car = (leftRight ? game->blue : game->red).get()) car->ChangeLane();
}
