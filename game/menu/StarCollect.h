#pragma once
// A placed star: it turns slowly, so that it shows from every side of the road; when the player's
// car or the character reaches it, it disappears with a sound and adds one to the map's star
// count (at most the map's cap) and to the player's star total.
#include "engine/core/Component.h"

#include <memory>

namespace tv {
class AudioClip;
}

class StarCollect : public tv::Component {
public:
    // The root of the on-foot character.
    static constexpr const char* kCharacterName = "MainMale_Free";

    static constexpr float kTurnSpeed = 90;  // degrees per second about the world's up

    std::shared_ptr<tv::AudioClip> collectSound;

    void Update() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // Counts the star for the active map and removes it; once only.
    void Collect();

private:
    bool collected_ = false;  // several colliders of one car may reach the star in the same step
};
