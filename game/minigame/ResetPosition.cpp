/*
 * Puts a tile at -18.5 or lower back to exactly 18.5, centred.
 */
#include "game/minigame/ResetPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ResetPosition::Update() {
    if (transform()->localPosition().y <= kBottom) transform()->SetLocalPosition({0, kTop, 0});
}
