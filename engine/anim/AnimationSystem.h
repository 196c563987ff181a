#pragma once
// The animation pass of the frame (after LateUpdate): every enabled animator advances and runs
// its IK, then every enabled skinned mesh renderer that a camera may see skins its mesh for
// drawing.
#include "engine/core/Engine.h"

#include <vector>

namespace tv {

class Animator;
class SkinnedMeshRenderer;

class AnimationSystem : public EngineSystem {
public:
    // The engine's animation system, added on first use.
    static AnimationSystem& Of(Engine& engine);
    AnimationSystem();
    ~AnimationSystem() override;

    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(SkinnedMeshRenderer& r);
    void Remove(SkinnedMeshRenderer& r);
    void Animate(float dt) override;

private:
    struct ViewCone;
    std::vector<Animator*> animators_;
    std::vector<SkinnedMeshRenderer*> skins_;
    std::vector<Animator*> runAnimators_;
    std::vector<ViewCone> views_;  // this frame's cameras
};

}  // namespace tv
