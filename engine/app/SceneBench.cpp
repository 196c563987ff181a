/*
 * Loads a scene, steps the app through it and reports how long the frames took. Loading and the
 * first frame are timed together as the start figure and kept out of the frame statistics. The
 * remaining steps are timed one by one, then reduced to mean, median, 95th percentile and longest,
 * and printed with the renderer's figures for the last frame and the process's peak memory.
 */
#include "engine/app/SceneBench.h"

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace tv {
namespace {

// The steady clock never jumps when the system time is changed, so a duration cannot come out
// negative.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The most memory the process has held in RAM so far (its peak resident set), in megabytes.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A count of 250000 becomes 256 MB: megabytes here are millions of bytes, as in the texture
    // and buffer figures.
    return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;  // Linux counts kilobytes
}

}  // namespace

int RunSceneBench(App& app, const std::string& scene, int frames) {
    Engine& engine = app.engine();
    const auto loading = std::chrono::steady_clock::now();
    if (!engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "no scene named '%s' to bench\n", scene.c_str());
        return 2;
    }
    app.Step();  // the first frame runs every Start
    const double start = MillisecondsSince(loading);

    std::vector<double> times;
    // The count must not be negative, since the cast would turn it into an enormous reservation.
    times.reserve(static_cast<size_t>(frames));
    // A quit request ends the run early, and the figures then cover the frames finished so far.
    for (int i = 0; i < frames && !app.quitRequested(); ++i) {
        const auto t = std::chrono::steady_clock::now();
        app.Step();
        times.push_back(MillisecondsSince(t));
    }
    // Keeps the division and the indexing below valid when no frame was timed.
    if (times.empty()) times.push_back(0);
    double sum = 0;
    for (double t : times) sum += t;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // With 600 frames this is index 570, the 571st shortest time. The median of an even count is
    // the upper of the two middle values, here index 300.
    const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    const double median = sorted[sorted.size() / 2];
    const RenderStats& drawn = RenderSystem::Get().stats();
    std::fputs(fmt::format(
                   "bench {}: start to first frame {:.1f} ms; {} frames: mean {:.3f} ms, median {:.3f} ms, "
                   "95th percentile {:.3f} ms, longest {:.3f} ms; last frame: {} draw calls, "
                   "{} triangles, {} state changes; held: textures {:.1f} MB, buffers {:.1f} MB; peak memory "
                   "{:.0f} MB\n",
                   scene, start, times.size(), sum / static_cast<double>(times.size()), median, p95,
                   sorted.back(), drawn.drawCalls, drawn.triangles, drawn.stateChanges,
                   static_cast<double>(drawn.textureBytes) / 1e6,
                   static_cast<double>(drawn.bufferBytes) / 1e6, PeakResidentMegabytes())
                   .c_str(),
               stdout);
    return 0;
}

}  // namespace tv
