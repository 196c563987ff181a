#pragma once
#include "engine/core/ProgramWide.h"

namespace tv {

// Frame time, game time and the global time scale. Written by the engine once a frame;
// game code reads them and sets `timeScale`.
struct Time {
    static inline ProgramWide<float> timeScale{1.f};
    // Game time at the start of this frame (scaled), and the scaled length of this frame.
    // Inside FixedUpdate, deltaTime is the fixed step.
    static inline ProgramWide<double> time{0.0};
    static inline ProgramWide<float> deltaTime{0.f};
    static inline ProgramWide<double> unscaledTime{0.0};
    static inline ProgramWide<float> unscaledDeltaTime{0.f};
    static inline ProgramWide<double> fixedTime{0.0};
    static inline ProgramWide<long long> frameCount{0};
    static constexpr float fixedDeltaTime = 0.02f;
    // A long frame never advances game time by more than this.
    static constexpr float maximumDeltaTime = 0.3333f;
};

}  // namespace tv
