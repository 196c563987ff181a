#pragma once
// The garage's character holder: registers the dressed character as the player when the walk
// starts, and counts the jumps of the garage's counting jump button for the quests.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Characters : public tv::Component {
public:
    tv::Ref<tv::GameObject> human;  // the garage's character

    // Bound to the Start button: the character becomes the menu's player, tagged and shown.
    void SetTag();
    // Bound to the jump button: requests a jump and counts it.
    void AllHumanJump();
};
