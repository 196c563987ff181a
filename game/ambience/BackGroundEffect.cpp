/*
 * Recolours a backdrop by rewriting the keys of its gradient in place. Start finds the gradient
 * and launches Drift, an endless coroutine that picks a key and a target, then moves that key a
 * step per frame. key_ and target_ are members, so the current key can be reported by VisitFields.
 */
#include "game/ambience/BackGroundEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace {
constexpr float kChangeSeconds = 5.f;
// Compared with a squared distance, so it stands for a colour difference of about 0.00001.
constexpr float kArrived = 1e-10f;

float SquaredDistance(const tv::Color& a, const tv::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}
}  // namespace

void BackGroundEffect::Start() {
    if (!gradient) gradient = GetComponent<tv::Gradient>();
    if (gradient) StartCoroutine(Drift());
}

tv::Routine BackGroundEffect::Drift() {
    while (true) {
        key_ = tv::Random::Range(0, 3);
        const tv::Color start = gradient->keys[key_];
        target_ = {tv::Random::Range(0.f, 1.f), tv::Random::Range(0.f, 1.f), tv::Random::Range(0.f, 1.f), 1};
        float timer = 0;
        // The canvas draws the gradient anew every frame, so a changed key shows at once.
        while (SquaredDistance(gradient->keys[key_], target_) >= kArrived) {
            // Blending from the stored start, not from the current colour, keeps the change
            // linear: from 0.2 to 1.0, after 2.5 s f is 0.5 and the channel 0.6. The clamp stops
            // at the target when a long frame passes 5 s, and reaching it ends the inner loop.
            const float f = std::clamp(timer / kChangeSeconds, 0.f, 1.f);
            gradient->keys[key_] = {start.r + (target_.r - start.r) * f, start.g + (target_.g - start.g) * f,
                                    start.b + (target_.b - start.b) * f, start.a + (target_.a - start.a) * f};
            timer += tv::Time::deltaTime;
            co_await tv::NextFrame{};
        }
    }
}

void BackGroundEffect::VisitFields(tv::FieldVisitor& v) const {
    v.Field("key", key_);
    if (!gradient) return;
    for (int k = 0; k < 3; ++k) {
        const std::string n = "key" + std::to_string(k);
        v.Field(n + "r", gradient->keys[k].r);
        v.Field(n + "g", gradient->keys[k].g);
        v.Field(n + "b", gradient->keys[k].b);
    }
}
