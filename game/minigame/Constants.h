#pragma once
// The mini-game's fixed places: the spawner's lane x positions before the world's shift, and the
// shift that puts the mini-game's world far from the 3D world.
struct Constants {
    static constexpr float LL = -4.0f, LR = -1.31f;  // red half
    static constexpr float RL = 1.31f, RR = 4.0f;    // blue half
    static constexpr float kWorldShift = -10000.f;
    static constexpr float kSpawnHeight = 10.5f;
};
