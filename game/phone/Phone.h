#pragma once
// The in-game phone. Its program-wide open flag is read by the on-foot character's enter/exit
// buttons, which hide while the phone is open; it stays false until a phone opens.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

class Phone : public tv::Component {
public:
    // True while the phone is open or opening.
    static inline tv::ProgramWide<bool> isOpenPhone{false};
};
