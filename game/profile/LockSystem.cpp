/*
 * Colours and hides the lock markers by converting between marker names and car names. Colours
 * follow the profile only when LockControl runs, so a newly owned car needs another call.
 */
#include "game/profile/LockSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/profile/CarName.h"
#include "game/profile/Profile.h"

void LockSystem::LockControl() {
    tv::Transform* group = transform();
    for (int i = 0; i < group->childCount(); ++i) {
        tv::GameObject* marker = group->GetChild(i)->gameObject();
        tv::Renderer* r = marker->GetComponentInChildren<tv::Renderer>(true);
        if (!r || !r->material()) {
            tv::Log::Warn("The lock marker {} has no material to colour", marker->name);
            continue;
        }
        // "CamaroLock" becomes the key "Camaro_withDoor". A material shared by several markers
        // would show the last one's colour on all.
        r->material()->color = Profile::GetBool(CarName::FromLock(marker->name)) ? open : close;
    }
}

void LockSystem::PassiveActiveLockObj(std::string_view carName, bool isActive) {
    if (tv::Transform* marker = transform()->Find(CarName::Lock(carName)))
        marker->gameObject()->SetActive(isActive);
    else
        tv::Log::Warn("No lock marker for {}", carName);
}
