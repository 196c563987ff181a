#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"

#include <algorithm>

namespace tv {
namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}
}  // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animator& a) { AddOnce(animators_, &a); }
void AnimationSystem::Remove(Animator& a) {
    Erase(animators_, &a);
    Erase(runAnimators_, &a);
}
void AnimationSystem::Add(SkinnedMeshRenderer& r) { AddOnce(skins_, &r); }
void AnimationSystem::Remove(SkinnedMeshRenderer& r) { Erase(skins_, &r); }

void AnimationSystem::Animate(float dt) {
    // Events and IK callbacks may enable or disable animators while this runs.
    runAnimators_ = animators_;
    for (size_t i = 0; i < runAnimators_.size(); ++i)
        if (runAnimators_[i]->isActiveAndEnabled()) runAnimators_[i]->Update(dt);
    for (auto* r : skins_) r->Skin();
}

}  // namespace tv
