#pragma once
// A fresh engine with a navigation surface built from raw triangles, and an agent object.
#include "NavTestGeometry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

namespace tv::test {

class NavScene : public ::testing::Test {
protected:
    NavScene() { Log::SetEcho(false); }

    // Builds the surface at the next frame's start, as a scene would.
    NavMeshSurface* Surface(const NavGeometry& g) {
        auto* s = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        s->AddWalkableTriangles(g.vertices, g.indices);
        Frames(1);
        return s;
    }
    NavAgent* Agent(const Vector3& at) {
        GameObject* o = GameObject::Create("Walker");
        o->transform()->SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
};

}  // namespace tv::test
