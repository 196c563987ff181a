#pragma once
// The mini-game's hub, on the root of its world: when created it takes the eight managers from
// its own object and publishes them; every other part of the mini-game reaches them here. An
// accessor reads null while there is no mini-game (or once it is gone).
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

class AudioManager;
class CameraManager;
class DifficultyManager;
class GameManager;
class PlayerInputManager;
class ScoreManager;
class SpawnManager;
class UIManager;

class Managers : public tv::Component {
public:
    static GameManager* Game() { return game_->get(); }
    static UIManager* UI() { return ui_->get(); }
    static DifficultyManager* Difficulty() { return difficulty_->get(); }
    static AudioManager* Audio() { return audio_->get(); }
    static ScoreManager* Score() { return score_->get(); }
    static PlayerInputManager* Input() { return input_->get(); }
    static CameraManager* Cam() { return cam_->get(); }
    static SpawnManager* Spawner() { return spawner_->get(); }

    void Awake() override;

private:
    static inline tv::ProgramWide<tv::Ref<GameManager>> game_;
    static inline tv::ProgramWide<tv::Ref<UIManager>> ui_;
    static inline tv::ProgramWide<tv::Ref<DifficultyManager>> difficulty_;
    static inline tv::ProgramWide<tv::Ref<AudioManager>> audio_;
    static inline tv::ProgramWide<tv::Ref<ScoreManager>> score_;
    static inline tv::ProgramWide<tv::Ref<PlayerInputManager>> input_;
    static inline tv::ProgramWide<tv::Ref<CameraManager>> cam_;
    static inline tv::ProgramWide<tv::Ref<SpawnManager>> spawner_;
};
