/*
 * Runs the fade from a single clock that counts up on a forward screen and down on a reverse one;
 * opacity, scene load and removal are all read off its value.
 */
#include "game/menu/BlackScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

void BlackScreen::Start() {
    if (!Black) Black = GetComponent<tv::Image>();
    // The clamp in Update turns the excess over 1 into the hold: falling from 1.5 to 1 takes 0.5 s
    // at full black.
    clock_ = reverse ? 1.5f : 0.f;
}

void BlackScreen::Update() {
    const float dt = tv::Time::deltaTime;
    clock_ += reverse ? -dt : dt;
    if (tv::Image* image = Black.get()) image->color = tv::Color{0, 0, 0, std::clamp(clock_, 0.f, 1.f)};
    if (clock_ >= kLoadAt && !loadAsked_) {
        // The engine switches at the end of this frame; asking once keeps an unknown name to
        // one log line.
        loadAsked_ = true;
        if (!tv::Engine::Current()->LoadScene(SceneName))
            tv::Log::Error("The black screen has no scene '{}' to load", SceneName.get());
    }
    // A forward clock starts at 0 and rises, so it does not come down to this threshold.
    if (clock_ <= kRemoveAt) tv::Destroy(gameObject());
}

void BlackScreen::VisitFields(tv::FieldVisitor& v) const {
    v.Field("clock", clock_);
    v.Field("reverse", reverse);
    v.Field("SceneName", SceneName.get());
}
