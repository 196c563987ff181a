#pragma once
// The drawing benchmarks' set-up: an engine with the GL back end on an off-screen context at
// 1280×720 (llvmpipe where there is no GPU), one frame first so that uploads stay out of the
// measurement, then one drawn frame per iteration.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <functional>
#include <string>

namespace tv::bench {

// `buildScene` makes the objects to draw; `beforeFrame`, when given, runs before every measured
// frame (for what a frame consumes, like UI quads). Skips the benchmark where GL is missing.
inline void DrawFramesOffscreen(benchmark::State& state, const std::function<void()>& buildScene,
                                const std::function<void()>& beforeFrame = {}) {
    constexpr int kWidth = 1280, kHeight = 720;
    Log::SetEcho(false);
    std::string error;
    auto context = GlContext::CreateOffscreen(error);
    if (!context) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    Screen::SetSize(kWidth, kHeight);
    {
        Engine engine;
        auto backend = GlBackend::Create(kWidth, kHeight, false, error);
        if (backend) {
            RenderSystem& system = RenderSystem::Install(engine, std::move(backend));
            buildScene();
            engine.Frame(1.f / 60.f);
            for (auto _ : state) {
                if (beforeFrame) beforeFrame();
                engine.Frame(1.f / 60.f);
                glFinish();  // count the drawing, not just its submission
            }
            const RenderStats& stats = system.stats();
            state.counters["draw calls"] = stats.drawCalls;
            state.counters["triangles"] = static_cast<double>(stats.triangles);
            state.counters["state changes"] = stats.stateChanges;
        } else {
            state.SkipWithError(error.c_str());
        }
    }
    Screen::SetSize(0, 0);
}

}  // namespace tv::bench
