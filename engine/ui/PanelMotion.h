#pragma once
// The one hook for panels of the UI that slide or animate in and out: the code moving a panel
// calls Started as the move begins, and the game hangs its whoosh on `anyStart` once (as its
// click on Button::anyClick), so no panel carries a sound of its own.
#include <functional>

namespace tv {

class GameObject;

struct PanelMotion {
    static inline std::function<void(GameObject& panel)> anyStart;
    static void Started(GameObject& panel) {
        if (anyStart) anyStart(panel);
    }
};

}  // namespace tv
