/*
 * Shows and hides a popup together with its holder, found as the popup's parent; a null popup is
 * ignored.
 */
#include "game/minigame/PopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/minigame/Managers.h"
#include "game/minigame/UIManager.h"

namespace {
tv::GameObject* Holder(tv::GameObject* popup) {
    tv::Transform* p = popup->transform()->parent();
    // A popup without a parent has no holder, and Open and Close then switch the popup alone.
    return p ? p->gameObject() : nullptr;
}
}  // namespace

void PopUp::Open(tv::GameObject* popup) {
    if (!popup) return;
    if (tv::GameObject* holder = Holder(popup)) holder->SetActive(true);
    popup->SetActive(true);
    if (UIManager* ui = Managers::UI()) ui->activePopUp = popup;
}

void PopUp::Close(tv::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(false);
    if (tv::GameObject* holder = Holder(popup)) holder->SetActive(false);
}
