/*
 * Holds the pace of a run, which a new run resets and a catch tightens.
 */
#include "game/minigame/DifficultyManager.h"

#include <algorithm>

void DifficultyManager::ResetDifficulty() {
    obstacleSpeed = kStartSpeed;
    spawnInterval = kStartInterval;
}

void DifficultyManager::IncreaseDifficulty() {
    // In steps of 0.02 s, the interval goes from 1 s to its floor in 35 catches.
    spawnInterval = std::max(spawnInterval - difficultyModifier, kMinInterval);
}

void DifficultyManager::VisitFields(tv::FieldVisitor& v) const {
    v.Field("obstacleSpeed", obstacleSpeed);
    v.Field("spawnInterval", spawnInterval);
    v.Field("difficultyModifier", difficultyModifier);
}
