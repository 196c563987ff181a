/*
 * Moves a falling object and lets its first contact with a car or the bottom line settle its fate.
 * A catch feeds the score, the profile's count and the difficulty, while a fatal contact switches
 * the state machine to GameOverState.
 */
#include "game/minigame/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameOverState.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

void Obstacle::Start() {
    sprite = GetComponentInChildren<tv::SpriteRenderer>();
    if (sprite) initialColor = sprite->color;
}

void Obstacle::Update() {
    const DifficultyManager* d = Managers::Difficulty();
    if (!d) return;
    // The speed is read anew each frame, so a catch also hurries objects already on the road. At 8
    // units a second, a frame of 0.02 s moves the object down 0.16.
    const tv::Vector2 step = direction * d->FallSpeed() * static_cast<float>(tv::Time::deltaTime);
    transform()->SetPosition(transform()->position() + tv::Vector3{step, 0});
}

void Obstacle::OnTriggerEnter2D(Collider2D& other) {
    GameManager* game = Managers::Game();
    // Only a run decides anything, once per object: after the first miss or hit of a step, the
    // other contacts of that step change nothing.
    if (!game || !game->isGameActive || hit_) return;
    const bool car = other.CompareTag("CAR"), end = other.CompareTag("END");
    // Contacts with anything else leave before hit_ is set, so they do not use up the object's one
    // decision.
    if (!car && !end) return;
    hit_ = true;
    if (myType == ObstacleType::HOLDER) {
        if (car) {
            game->SetState<GameOverState>();
            StartCoroutine(Fade());
        } else {
            tv::Destroy(gameObject());
        }
    } else if (end) {
        game->SetState<GameOverState>();
        tv::Destroy(gameObject());
    } else {
        Managers::Audio()->PlayCollectSound();
        Managers::Score()->OnScore(1);
        Profile::AddInt(ProfileKeys::QuestMiniGameTotalScoreCount, 1);
        Managers::Difficulty()->IncreaseDifficulty();
        tv::Destroy(gameObject());
    }
}

tv::Routine Obstacle::Fade() {
    for (float t = 0; t < kFadeSeconds; t += tv::Time::deltaTime) {
        // Alpha falls in a straight line: after 0.15 s of the 0.3 s, half the initial alpha is
        // left.
        if (sprite) sprite->color.a = initialColor.a * (1 - t / kFadeSeconds);
        co_await tv::NextFrame{};
    }
    tv::Destroy(gameObject());
}
