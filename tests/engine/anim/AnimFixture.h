#pragma once
// A fresh engine per test and a small humanoid skeleton: hips, spine, head and a right arm
// stretched along +x, so tests can check poses and IK by bone positions.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace tv::test {

class AnimTest : public ::testing::Test {
protected:
    AnimTest() { Log::SetEcho(false); }

    // root/Hips/Spine/{Head, RightUpperArm/RightLowerArm/RightHand}; arm bones 0.3 apart.
    GameObject* MakeFigure(const std::string& name = "Figure") {
        GameObject* root = GameObject::Create(name);
        Transform* hips = Bone("Hips", root->transform(), {0, 1, 0});
        Transform* spine = Bone("Spine", hips, {0, 0.2f, 0});
        Bone("Head", spine, {0, 0.4f, 0});
        Transform* upper = Bone("RightUpperArm", spine, {0.2f, 0.3f, 0});
        Transform* lower = Bone("RightLowerArm", upper, {0.3f, 0, 0});
        Bone("RightHand", lower, {0.3f, 0, 0});
        return root;
    }
    static Transform* Bone(const std::string& name, Transform* parent, const Vector3& local) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(local);
        return t;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    Engine engine;
};

}  // namespace tv::test
