/*
 * Turns the player car's touch on a portal into a jump: the trigger filters the touch, then hands
 * the exit portal to the PortalSystem and counts one use for the quest.
 */
#include "game/menu/Teleport.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/menu/PortalSystem.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

void Teleport::Start() {
    tv::GameObject* canvas = tv::GameObject::Find("Canvas");
    portalSystem = canvas ? canvas->GetComponent<PortalSystem>() : nullptr;
    if (!portalSystem) tv::Log::Error("Teleport: no portal system on \"Canvas\"");
    isCanTeleport = true;
}

void Teleport::OnTriggerEnter(tv::Collider& other) {
    if (other.isTrigger() || !isCanTeleport) return;
    // The tag is read from the root, because the touching collider may sit on a child of the car.
    if (!other.transform()->root()->gameObject()->CompareTag("PlayerCar")) return;
    PortalSystem* system = portalSystem.get();
    tv::GameObject* exit = otherPortal.get();
    // The car's other colliders reach the trigger in the same step as the first one.
    if (!system || !exit || system->isThrowing()) return;
    if (!gameObject()->activeInHierarchy() || !exit->activeInHierarchy()) return;
    system->CalculateCarTransforms(*exit);
    Profile::AddInt(ProfileKeys::QuestUsePortalCount, 1);
}
