#pragma once
// A falling object. It falls at the run's speed; touching a car or the bottom line decides the
// run: an object to catch scores when a car takes it and ends the run when it reaches the
// bottom; an object to dodge ends the run when it hits a car and is only removed at the bottom.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/minigame/Collider2D.h"

namespace tv {
class SpriteRenderer;
}

enum class ObstacleType { LET_GO = 0, HOLDER = 1 };

class Obstacle : public tv::Component, public ContactReceiver2D {
public:
    static constexpr float kFadeSeconds = 0.3f;

    ObstacleType myType = ObstacleType::LET_GO;
    tv::Vector2 direction{0, -1};
    tv::Ref<tv::SpriteRenderer> sprite;
    tv::Color initialColor;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    // Fades to the initial colour at alpha 0, then the object goes (the game over removes every
    // falling object at the end of the frame, so the fade ends with it).
    tv::Routine Fade();
    bool hit_ = false;
};
