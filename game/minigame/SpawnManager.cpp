/*
 * Drops objects onto the road with two coroutines, one per half, each choosing a template and a
 * lane at random. They run until StopSpawning, or until they find the run over after a wait.
 */
#include "game/minigame/SpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/minigame/Constants.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"

void SpawnManager::Awake() { parent = tv::GameObject::Find("Obstacles"); }

void SpawnManager::StartSpawning() {
    // Stopping first keeps a second start from leaving two loops running on one half.
    StopSpawning();
    redRoutine_ = StartCoroutine(Spawn(red, Constants::LL, Constants::LR));
    blueRoutine_ = StartCoroutine(Spawn(blue, Constants::RL, Constants::RR));
}

void SpawnManager::StopSpawning() {
    StopCoroutine(redRoutine_);
    StopCoroutine(blueRoutine_);
    redRoutine_ = blueRoutine_ = {};
}

void SpawnManager::ClearObstacles() {
    if (!obstacleParent) return;
    tv::Transform* t = obstacleParent->transform();
    // Counting upwards works because destroyed children stay in place until the end of the frame.
    for (int i = 0; i < t->childCount(); ++i) tv::Destroy(t->GetChild(i)->gameObject());
}

int SpawnManager::obstacleCount() const { return parent ? parent->transform()->childCount() : 0; }

tv::Routine SpawnManager::Spawn(const std::array<tv::Prefab, 2>& templates, float lane0, float lane1) {
    // Each half draws its own delay of up to a second, so the two seldom spawn in step.
    co_await tv::WaitSeconds{tv::Random::Range(0.f, 1.f)};
    while (Managers::Game() && Managers::Game()->isGameActive && parent) {
        const tv::Prefab& chosen = templates[tv::Random::Range(0, 2)];
        const float lane = tv::Random::Range(0, 2) == 0 ? lane0 : lane1;
        tv::Instantiate(chosen, {lane + Constants::kWorldShift, Constants::kSpawnHeight, 0}, tv::kIdentity,
                        parent->transform());
        // Read anew each round, so a catch shortens the next wait. Fall speed rises to match: at
        // 0.5 s it is 16, which keeps objects 8 apart, as at the start.
        co_await tv::WaitSeconds{Managers::Difficulty()->spawnInterval};
    }
}
