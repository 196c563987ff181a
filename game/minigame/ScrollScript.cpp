/*
 * Moves both tiles by the same step, so their spacing holds between resets; at speed 6, a 0.02 s
 * frame moves them 0.12.
 */
#include "game/minigame/ScrollScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ScrollScript::ScrollBg() {
    const tv::Vector2 step = direction * speed * static_cast<float>(tv::Time::deltaTime);
    for (tv::GameObject* tile : {background1.get(), background2.get()})
        if (tile)
            tile->transform()->SetLocalPosition(tile->transform()->localPosition() + tv::Vector3{step, 0});
}
