/*
 * Gives components their shorthand calls: name, tag and transform are read from the owning object,
 * while coroutines and timers are handed to the current Engine with this component as their owner.
 * Nearly all of it therefore needs an attached component and a living Engine. The one thing
 * changed here is the enabled flag.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tv {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag has to change first: OnEnabledChanged reads enabled_ to choose between OnEnable and
    // OnDisable.
    Engine::Current()->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !dead_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current()->StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle h) { Engine::Current()->StopRoutine(h); }
void Component::StopAllCoroutines() { Engine::Current()->StopRoutines(*this); }

TimerId Component::Invoke(std::function<void()> fn, float delay) {
    // A period of 0 marks a timer that fires once.
    return Engine::Current()->AddTimer(*this, std::move(fn), delay, 0);
}
TimerId Component::InvokeRepeating(std::function<void()> fn, float first, float period) {
    return Engine::Current()->AddTimer(*this, std::move(fn), first, period);
}
void Component::CancelInvoke() { Engine::Current()->CancelTimers(*this); }
void Component::CancelInvoke(TimerId id) { Engine::Current()->CancelTimer(id); }
bool Component::IsInvoking() const { return Engine::Current()->HasTimers(*this); }

}  // namespace tv
