/*
 * Runs timed changes of positions, rotations and colours. The factories on Tween go through Make,
 * which wraps a getter, a setter and a mixer into the capture and apply functions of a State, and
 * Start hands that State to the TweenSystem. Once a frame the system advances its tweens and then
 * drops those marked done. Handles share the State with the system, so settings made after
 * creation still count, and a handle can be asked about its tween after the system has dropped it.
 */
#include "engine/ui/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tv {

struct Tween::State {
    Ref<GameObject> object;  // the object the tween belongs to
    // Reads the start value; sets the value at an eased fraction. Both false once the target is gone.
    std::function<bool()> capture;
    std::function<bool(float)> apply;
    float duration = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false, started = false, done = false;
    std::function<void()> onStart, onComplete;

    // `done` is set before the callback, so an onComplete that kills this tween again does
    // nothing. A target that is gone makes apply(1) false, and onComplete is then not called.
    void Finish(bool complete) {
        if (done) return;
        done = true;
        if (complete && apply(1) && onComplete) onComplete();
    }
};

namespace {
// Tweens advance at the start of each frame, before any Update, with that frame's time.
class TweenSystem : public EngineSystem {
public:
    // Added to the engine at first use. Null when there is no current engine, which callers must
    // check.
    static TweenSystem* Get() {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        if (auto* s = engine->GetSystem<TweenSystem>()) return s;
        return engine->AddSystem(std::make_unique<TweenSystem>());
    }

    std::vector<std::shared_ptr<Tween::State>> tweens;

    void BeginFrame() override {
        // Callbacks may start or kill tweens: walk a copy, then drop the finished.
        const auto current = tweens;
        for (const auto& t : current) Advance(*t);
        // Tweens started by callbacks were added to `tweens` and not to the copy, so they survive
        // this and first advance next frame.
        std::erase_if(tweens, [](const auto& t) { return t->done; });
    }

    static void Advance(Tween::State& t) {
        if (t.done) return;
        if (!t.object) {
            t.done = true;
            return;
        }
        if (!t.started) {
            t.started = true;
            if (!t.capture()) {
                t.done = true;
                return;
            }
            if (t.onStart) t.onStart();
            // onStart may have killed this tween; without this check it would still move the
            // target once.
            if (t.done) return;
        }
        // The starting frame's time counts too, so the first step already lies past the start
        // value: with a duration of 0.5 and a frame of 0.1, t is 0.2 and OutQuad gives 0.2 * 1.8 =
        // 0.36.
        t.elapsed +=
            t.realTime ? static_cast<float>(Time::unscaledDeltaTime) : static_cast<float>(Time::deltaTime);
        // Finish applies exactly 1, however far elapsed overshoots. A zero duration ends here on
        // its first frame and is never divided by.
        if (t.duration <= 0 || t.elapsed >= t.duration) {
            t.Finish(true);
            return;
        }
        if (!t.apply(Evaluate(t.ease, t.elapsed / t.duration))) t.done = true;
    }
};

Tween Start(GameObject* object, float duration, std::function<bool()> capture,
            std::function<bool(float)> apply) {
    auto* sys = TweenSystem::Get();
    auto s = std::make_shared<Tween::State>();
    s->object = object;
    s->duration = duration;
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    if (!sys || !object)
        s->done = true;  // nothing to move: a tween that never runs
    else
        sys->tweens.push_back(s);
    return Tween(s);
}

// capture and apply are separate functions, so the start value lives in a shared V that both hold;
// apply mixes from a default value unless capture ran first. The Ref lets each of them check that
// the target still exists before touching it.
template <class T, class V, class Get, class Set, class Mix>
Tween Make(T* target, GameObject* object, V to, float duration, Get get, Set set, Mix mix) {
    Ref<T> ref(target);
    auto from = std::make_shared<V>();
    return Start(
        object, duration,
        [ref, from, get] {
            if (!ref) return false;
            *from = get(*ref);
            return true;
        },
        [ref, from, to, set, mix](float k) {
            if (!ref) return false;
            set(*ref, mix(*from, to, k));
            return true;
        });
}

// `k` is not clamped, so an easing that goes above 1 carries the value past its target.
template <class V>
V Lerp(const V& a, const V& b, float k) {
    return a + (b - a) * k;
}
}  // namespace

float Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The two halves meet at t = 0.5, where both give 0.5; at 0.75 the second gives 1 - 2
            // * 0.25 * 0.25 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(glm::pi<float>() * t));
        // Overshoots and comes back: at t = 0.5, u is -0.5 and the result 1 - 0.338 + 0.425 =
        // 1.087. At t = 0 the terms cancel to 0.
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            const float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
    }
    return t;
}

Tween Tween::Move(GameObject* target, Vector3 to, float duration) {
    return Make(
        target, target, to, duration, [](GameObject& g) { return g.transform()->position(); },
        [](GameObject& g, Vector3 p) { g.transform()->SetPosition(p); }, Lerp<Vector3>);
}

Tween Tween::Rotate(GameObject* target, Vector3 eulerTo, float duration) {
    // The shortest turn from the start rotation to the target one.
    return Make(
        target, target, Euler(eulerTo), duration, [](GameObject& g) { return g.transform()->rotation(); },
        [](GameObject& g, Quaternion q) { g.transform()->SetRotation(q); },
        [](const Quaternion& a, const Quaternion& b, float k) { return glm::slerp(a, b, k); });
}

// A null graphic gives a null owner, for which Start returns a tween that is already done; Fade
// and AnchorPos do the same.
Tween Tween::ColorTo(Graphic* target, Color to, float duration) {
    return Make(
        target, target ? target->gameObject() : nullptr, to, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, Color c) { g.color = c; },
        [](const Color& a, const Color& b, float k) {
            const glm::vec4 v = Lerp(a.vec(), b.vec(), k);
            return Color{v.x, v.y, v.z, v.w};
        });
}

// Reads and writes the alpha alone, so the other channels may change while it runs.
Tween Tween::Fade(Graphic* target, float alpha, float duration) {
    return Make(
        target, target ? target->gameObject() : nullptr, alpha, duration,
        [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, Lerp<float>);
}

Tween Tween::AnchorPos(RectTransform* target, Vector2 to, float duration) {
    return Make(
        target, target ? target->gameObject() : nullptr, to, duration,
        [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vector2 p) { r.anchoredPosition = p; }, Lerp<Vector2>);
}

// Only marks the tweens; BeginFrame drops them later. Those on components match too, since their
// owner is recorded as the component's game object.
int Tween::Kill(const GameObject* target) {
    auto* sys = TweenSystem::Get();
    if (!sys || !target) return 0;
    int n = 0;
    for (auto& t : sys->tweens)
        if (!t->done && t->object.get() == target) {
            t->done = true;
            ++n;
        }
    return n;
}

int Tween::runningCount() {
    auto* sys = TweenSystem::Get();
    if (!sys) return 0;
    // Finished tweens stay in the list until the next sweep, so its size would count too many.
    return static_cast<int>(
        std::count_if(sys->tweens.begin(), sys->tweens.end(), [](auto& t) { return !t->done; }));
}

Tween& Tween::SetEase(Ease e) {
    // A default-constructed Tween has no state, and the setters then do nothing.
    if (state_) state_->ease = e;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (state_) state_->realTime = realTime;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (state_) state_->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}

bool Tween::IsActive() const { return state_ && !state_->done; }

void Tween::Kill(bool complete) {
    if (!state_ || state_->done) return;
    // A tween that has not started has no start value to finish from: capture it now.
    if (complete && !state_->started && !state_->capture()) complete = false;
    // Without a living owner this is a plain stop. onStart is not called for a tween completed
    // before its first frame.
    state_->Finish(complete && state_->object);
}

}  // namespace tv
