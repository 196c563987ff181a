#pragma once
// Turns a car body into one mesh with a mesh collider when it starts, so that a touch ray on the
// body reports the texture coordinates the painter needs. The active mesh parts of the body and
// its descendants are merged in the body's own frame; every child except a "Reflection Probe"
// goes. The root's scale is inside the merged vertices, so the body takes the inverse scale.
#include "engine/core/Component.h"

class CarBodyCombine : public tv::Component {
public:
    void Start() override;
};
