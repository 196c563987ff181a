/*
 * Shows the parking offer while the player's car is in the zone. The trigger reports feed one
 * collider count that decides whether the panel is visible, and the offer's texts are refreshed on
 * enabling and on start.
 */
#include "game/challenges/JoinParkSystem.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/challenges/ParkingSystem.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/ModeManager.h"

#include <algorithm>
#include <string>

using namespace tv;

void JoinParkSystem::Start() {
    if (ModeManager::usingMode.get() != "Normal") gameObject()->SetActive(false);
    // The scene's settings were filled in after the zone first became active.
    ShowOffer();
}

void JoinParkSystem::OnEnable() {
    carColliders_ = 0;
    ShowOffer();
}

void JoinParkSystem::ShowOffer() {
    const ParkingSystem* parking = parkingSystem.get();
    // Levels are counted from 0 and shown from 1, so stored level 0 reads "Level: 1".
    const int level = ParkingSystem::StoredLevel(parking ? static_cast<int>(parking->levels.size()) : 0);
    if (Text* t = levelText.get()) t->text = LanguageLabels::Say("Level: ") + std::to_string(level + 1);
    if (Text* t = rewardText.get()) t->text = std::to_string(ParkingSystem::OfferReward(level));
}

void JoinParkSystem::CountCarCollider(Collider& other, int step) {
    if (!other.transform()->root()->gameObject()->CompareTag("PlayerCar")) return;
    // With two colliders in and one out, the count is 1 and the panel stays. The floor of 0
    // absorbs an exit whose entry was counted before OnEnable cleared the count.
    carColliders_ = std::max(carColliders_ + step, 0);
    if (GameObject* panel = joinPark_Panel.get()) panel->SetActive(carColliders_ > 0);
}

void JoinParkSystem::OnTriggerEnter(Collider& other) { CountCarCollider(other, 1); }
void JoinParkSystem::OnTriggerExit(Collider& other) { CountCarCollider(other, -1); }
