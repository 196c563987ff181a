#pragma once
// The character choice scene's menu. Its program-wide flag is set by the garage menu when the
// player goes back to the character scene, so that the scene no longer passes straight through.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

class CharacterMenu : public tv::Component {
public:
    // The character scene was opened from a garage; never cleared during the run.
    static inline tv::ProgramWide<bool> isComeOtherScene{false};
};
