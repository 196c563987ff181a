#pragma once
// Lets a backdrop's colours drift: one of the gradient's three keys at a time blends over 5 s
// towards a random opaque colour, then another key starts (random draws follow the game's seed).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace tv {
class Gradient;
}

class BackGroundEffect : public tv::Component {
public:
    tv::Gradient* gradient = nullptr;

    void Start() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    tv::Routine Drift();
    int key_ = 0;
    tv::Color target_{};
};
