#pragma once
// The trigger of a portal: the player's car driving into it comes out of the other portal, once
// both portals have been placed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"

class PortalSystem;

class Teleport : public tv::Component {
public:
    tv::Ref<tv::GameObject> otherPortal;
    tv::Ref<PortalSystem> portalSystem;  // on the map's "Canvas", found at start
    static inline tv::ProgramWide<bool> isCanTeleport{false};

    void Start() override;
    void OnTriggerEnter(tv::Collider& other) override;
};
