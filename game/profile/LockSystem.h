#pragma once
// The lock markers of a garage: a group whose children, one per car, are named base name +
// "Lock" and each drawn with its own material, coloured `open` for an owned car and `close`
// otherwise.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string_view>

class LockSystem : public tv::Component {
public:
    tv::Color open = tv::Color::Green(), close = tv::Color::Red();

    void Start() override { LockControl(); }
    // Recolours every marker from the owned flags.
    void LockControl();
    // Shows or hides the marker of one car ("Camaro_withDoor" → "CamaroLock").
    void PassiveActiveLockObj(std::string_view carName, bool isActive);
};
