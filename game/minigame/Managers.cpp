#include "game/minigame/Managers.h"

#include "engine/core/GameObject.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/CameraManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/PlayerInputManager.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

// The mini-game is part of the phone, which every scene builds anew, so it is not kept across
// scene loads; its statistics are program-wide values and survive them anyway.
void Managers::Awake() {
    game_ = GetComponent<GameManager>();
    ui_ = GetComponent<UIManager>();
    difficulty_ = GetComponent<DifficultyManager>();
    audio_ = GetComponent<AudioManager>();
    score_ = GetComponent<ScoreManager>();
    input_ = GetComponent<PlayerInputManager>();
    cam_ = GetComponent<CameraManager>();
    spawner_ = GetComponent<SpawnManager>();
}
