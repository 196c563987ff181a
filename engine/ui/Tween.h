#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an easing, on game
// time (the time scale applies) unless set to real time. A tween reads its start value when it
// starts (at the start of the next frame), calls onStart then, and onComplete after setting the
// end value. The easing is OutQuad unless set. A tween whose object is destroyed stops without a word; Kill
// cancels by object.
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>

namespace tv {

class GameObject;
class Graphic;
class RectTransform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };
// The eased fraction for t in 0..1 (0 at 0 and 1 at 1).
float Evaluate(Ease ease, float t);

class Tween {
public:
    struct State;
    Tween() = default;
    explicit Tween(std::shared_ptr<State> s) : state_(std::move(s)) {}

    // World position and rotation of an object.
    static Tween Move(GameObject* target, Vector3 to, float duration);
    static Tween Rotate(GameObject* target, Vector3 eulerTo, float duration);
    // A graphic's colour, or only its alpha.
    static Tween ColorTo(Graphic* target, Color to, float duration);
    static Tween Fade(Graphic* target, float alpha, float duration);
    // A widget's anchored position.
    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    // Stops every tween on the object (of the object or of its components), without completing
    // them; the number stopped.
    static int Kill(const GameObject* target);
    static int runningCount();

    Tween& SetEase(Ease e);
    Tween& SetRealTime(bool realTime = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    bool IsActive() const;
    // Stops this tween; `complete` jumps to the end value first and runs onComplete.
    void Kill(bool complete = false);

private:
    std::shared_ptr<State> state_;
};

}  // namespace tv
