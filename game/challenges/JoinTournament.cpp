/*
 * Shows the tournament panel while the player's car passes through the zone, and switches the zone
 * off outside the "Normal" mode.
 */
#include "game/challenges/JoinTournament.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/menu/ModeManager.h"

namespace {

bool IsPlayerCar(const tv::Collider& c) {
    // The tag is read from the root object, so a collider on a child part still counts as the car.
    return c.transform()->root()->gameObject()->CompareTag("PlayerCar");
}

void ShowPanel(const tv::Ref<tv::GameObject>& panel, bool shown) {
    if (tv::GameObject* p = panel.get()) p->SetActive(shown);
}

}  // namespace

void JoinTournament::Start() {
    if (ModeManager::usingMode.get() != "Normal") gameObject()->SetActive(false);
}

void JoinTournament::OnTriggerEnter(tv::Collider& other) {
    if (IsPlayerCar(other)) ShowPanel(tournament_Panel, true);
}

void JoinTournament::OnTriggerExit(tv::Collider& other) {
    if (IsPlayerCar(other)) ShowPanel(tournament_Panel, false);
}
