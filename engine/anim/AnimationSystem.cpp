#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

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

// What one camera of this frame can see: its layers and its view volume. The bounds come from
// the last skinned pose, so a camera inside them counts as seeing them: this frame's pose may
// reach in front of it.
struct AnimationSystem::ViewCone {
    uint32_t mask;
    Vector3 eye;
    Frustum frustum;
    explicit ViewCone(const Camera& c) : mask(c.cullingMask), eye(c.transform()->position()), frustum(c) {}
    bool MaySee(const Bounds& b, int layer) const {
        if (layer < 0 || layer >= 32 || !((mask >> layer) & 1u)) return false;
        return b.Contains(eye) || !frustum.Outside(b);
    }
};

AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;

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
    views_.clear();
    for (const Camera* c : Camera::allCameras()) views_.emplace_back(*c);
    for (auto* r : skins_) {
        if (!r->updateWhenOffscreen && r->skinned()) {
            const Bounds b = r->ExpectedBounds();
            const int layer = r->gameObject()->layer;
            if (std::none_of(views_.begin(), views_.end(),
                             [&](const ViewCone& v) { return v.MaySee(b, layer); }))
                continue;
        }
        r->Skin();
    }
}

}  // namespace tv
