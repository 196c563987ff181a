/*
 * Keeps a body in the contact world above it while enabled; without such a world it has none.
 */
#include "game/minigame/Collider2D.h"

#include "engine/core/GameObject.h"
#include "game/minigame/ContactWorld2D.h"

void Collider2D::OnEnable() {
    world_ = GetComponentInParent<ContactWorld2D>();
    if (world_) body_ = world_->AddBody(*this);
}

void Collider2D::OnDisable() {
    if (world_ && body_) world_->RemoveBody(body_);
    body_ = nullptr;
    world_.reset();
}
