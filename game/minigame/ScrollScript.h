#pragma once
// Scrolls the road: both background tiles move down at a steady speed, every frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ScrollScript : public tv::Component {
public:
    float speed = 6;
    tv::Vector2 direction{0, -1};
    tv::Ref<tv::GameObject> background1, background2;

    void Update() override { ScrollBg(); }
    void ScrollBg();
};
