/*
 * Sets up the shared ground for render tests: static screen and log settings are changed around an
 * engine member that lives for one test. Tests build a scene with the helpers, then call Frames to
 * let the engine act on it.
 */
#pragma once
// A fresh engine per test with a fixed screen size, and helpers to place cameras and shapes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace tv::test {

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        Log::SetEcho(false);
        Screen::SetSize(320, 180);
    }
    // Resets the process-wide settings for the next test, while the engine member still exists.
    ~RenderTest() override {
        Screen::SetSize(0, 0);
        Log::SetEcho(true);
    }

    Camera* NewCamera(const Vector3& at, const Vector3& lookAt, const char* name = "Main Camera") {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->transform()->LookAt(lookAt);
        return g->AddComponent<Camera>();
    }
    MeshRenderer* NewBox(const Vector3& at, const Color& c, int layer = 0, const char* shader = "Unlit") {
        GameObject* g = GameObject::Create("Box");
        g->layer = layer;
        g->transform()->SetPosition(at);
        return g->AddComponent<MeshRenderer>(MeshBuilders::Box({1, 1, 1}),
                                             std::make_shared<Material>(shader, c));
    }
    void Frames(int n) {
        // A fixed step makes time countable: Frames(60) is one second of engine time, whatever the
        // machine's speed.
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }

    Engine engine;
};

}  // namespace tv::test
