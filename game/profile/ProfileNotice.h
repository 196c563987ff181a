#pragma once
// What the player is told about the profile store itself: that progress was restored from a
// damaged save, that it could not be, or that progress will not be saved at all. The notification
// line of every scene raises it when it starts, until the player has seen it through once.
#include "engine/core/ProgramWide.h"

#include <string>

class ProfileNotice {
public:
    static constexpr float kSeconds = 4;
    static constexpr const char* kRestored = "Your progress was restored from a damaged save.";
    static constexpr const char* kLost = "Your save was damaged and could not be restored.";
    static constexpr const char* kNotSaved = "Your progress will not be saved on this device.";

    // The sentence still to tell; empty when there is none or it has been seen.
    static std::string Pending();
    // The notification line showed `sentence` to its end.
    static void Shown(const std::string& sentence);

private:
    static inline tv::ProgramWide<bool> seen{false};
};
