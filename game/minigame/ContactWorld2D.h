#pragma once
// The mini-game's 2D contact world, on the root of the mini-game's world: Box2D bodies for the
// Collider2D below it, placed relative to this object (so the far-off world keeps full float
// precision). Each fixed step moves the bodies to their objects, steps the world and then tells
// both sides of every contact that began, after the step, so receivers may destroy objects.
#include "engine/core/Component.h"

#include <memory>

class Collider2D;

class ContactWorld2D : public tv::Component {
public:
    ContactWorld2D();
    ~ContactWorld2D() override;

    void FixedUpdate() override;

    int bodyCount() const;

private:
    friend class Collider2D;
    void* AddBody(Collider2D& c);
    void RemoveBody(void* body);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
