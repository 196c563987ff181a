#pragma once
// Drawing with the OpenGL back end in tests: one off-screen context (SDL's offscreen driver, EGL
// on Mesa llvmpipe) for the whole suite, a back end per test, and a reader for the pixels drawn.
// Put over the fixture that owns the engine: `class X : public GlFixture<RenderTest>`.
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tv::test {

template <class Base>
class GlFixture : public Base {
protected:
    // The context stays open until the process ends: closing it unloads the GL driver, whose own
    // allocations the leak checker would then report.
    static void SetUpTestSuite() {
        if (!context_) context_ = GlContext::CreateOffscreen(contextError_).release();
    }

    // Call from SetUp: skips the test where there is no context.
    void InstallGl(Engine& engine, int width, int height) {
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << contextError_;
        context_->MakeCurrent();
        std::string error;
        auto backend = GlBackend::Create(width, height, false, error);
        ASSERT_TRUE(backend) << error;
        gl = backend.get();
        RenderSystem::Install(engine, std::move(backend));
    }

    static Color32 At(const Texture& t, int x, int y) {
        const uint8_t* p = &t.data()[(static_cast<size_t>(y) * t.width() + x) * t.channels()];
        return {p[0], p[1], p[2], t.channels() == 4 ? p[3] : uint8_t{255}};
    }

    GlBackend* gl = nullptr;
    static inline GlContext* context_ = nullptr;
    static inline std::string contextError_;
};

}  // namespace tv::test
