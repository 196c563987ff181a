#pragma once
// Applies the play mode when a map starts: a hint in the normal mode, the portal placement in
// the portal mode, the drivable water in the surf mode and the night look of the buildings in
// the night mode. It sits on the map's "Canvas" with the portal system it switches on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ModeSystem : public tv::Component {
public:
    tv::Ref<tv::GameObject> water;  // the surf mode's water surface, inactive until then

    void Start() override;
};
