#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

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

// A loose test of whether a camera might see some bounds: inside the cone round the corners of
// its view and nearer than its far plane, by the bounds' enclosing sphere. It errs towards
// "seen" (the render pass culls exactly); an orthographic camera sees everything.
struct AnimationSystem::ViewCone {
    Vector3 eye, forward;
    float halfAngle, far;
    uint32_t mask;
    bool orthographic;

    explicit ViewCone(const Camera& c)
        : eye(c.transform()->position()),
          forward(c.transform()->forward()),
          far(c.farClipPlane),
          mask(c.cullingMask),
          orthographic(c.orthographic) {
        const float v = std::tan(glm::radians(std::clamp(c.fieldOfView, 0.01f, 179.f)) * 0.5f);
        const float h = v * c.aspect();
        halfAngle = std::atan(std::sqrt(v * v + h * h));
    }
    bool MaySee(const Bounds& b, int layer) const {
        if (layer < 0 || layer >= 32 || !((mask >> layer) & 1u)) return false;
        if (orthographic) return true;
        const Vector3 to = b.center - eye;
        const float distance = glm::length(to), radius = glm::length(b.extents);
        if (distance <= radius) return true;
        if (distance - radius > far) return false;
        const float off = std::acos(std::clamp(glm::dot(forward, to) / distance, -1.f, 1.f));
        return off - std::asin(radius / distance) <= halfAngle;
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
