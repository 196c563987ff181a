/*
 * Asks the engine for a scene by name and logs a refusal.
 */
#include "game/menu/LevelLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void LevelLoader::LoadLevel(const std::string& levelName) {
    if (!tv::Engine::Current()->LoadScene(levelName)) tv::Log::Error("No scene '{}' to load", levelName);
}
