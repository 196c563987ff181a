#pragma once
// The frames around a player's action, for the benchmarks of saving and taking pictures: per
// iteration a plain frame, then the frame in which the action happens, then frames until its
// result is there (the file written and recorded). Counters (milliseconds, medians over the
// iterations): `plain_ms` a frame without the action, `action_frame_ms` the frame with it,
// `action_extra_ms` what the action adds to its frame (against the plain frame just before),
// `longest_frame_ms` the longest frame from the action until its result, `result_ms` the time
// from the action until its result; `_cpu` the same in the main thread's processor time, which a
// loaded machine disturbs less.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tv::bench {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Milliseconds of wall time and of this thread's processor time.
struct Stopwatch {
    static double WallNow() {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static double CpuNow() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    double wall = WallNow(), cpu = CpuNow();
    double Wall() const { return WallNow() - wall; }
    double Cpu() const { return CpuNow() - cpu; }
};

// Runs `frame()` until `done()`, at most 600 frames, so that a result that never comes ends the
// run rather than hanging it; whether it came.
template <class Frame, class Done>
bool FramesUntil(Frame frame, Done done) {
    for (int i = 0; i < 600 && !done(); ++i) frame();
    return done();
}

// `frame()` runs one whole frame, `act()` starts the action, `done()` tells whether its result is
// there, and `reset()` (not timed) readies the next iteration.
template <class Frame, class Act, class Done, class Reset>
void MeasureAction(benchmark::State& state, Frame frame, Act act, Done done, Reset reset) {
    struct Series {
        std::vector<double> plain, action, extra, longest, result;
    } wall, cpu;
    for (auto _ : state) {
        const Stopwatch before;
        frame();
        const double plainWall = before.Wall(), plainCpu = before.Cpu();
        const Stopwatch start;
        act();
        frame();
        const double actionWall = start.Wall(), actionCpu = start.Cpu();
        double longestWall = actionWall, longestCpu = actionCpu;
        const bool came = FramesUntil(
            [&] {
                const Stopwatch one;
                frame();
                longestWall = std::max(longestWall, one.Wall());
                longestCpu = std::max(longestCpu, one.Cpu());
            },
            done);
        if (!came) state.SkipWithError("the action's result never came");
        for (auto [s, p, a, l, r] : {std::tuple{&wall, plainWall, actionWall, longestWall, start.Wall()},
                                     std::tuple{&cpu, plainCpu, actionCpu, longestCpu, start.Cpu()}}) {
            s->plain.push_back(p);
            s->action.push_back(a);
            s->extra.push_back(a - p);
            s->longest.push_back(l);
            s->result.push_back(r);
        }
        state.PauseTiming();
        reset();
        state.ResumeTiming();
    }
    for (auto [s, suffix] : {std::pair{&wall, ""}, std::pair{&cpu, "_cpu"}}) {
        const std::string end = std::string("_ms") + suffix;
        state.counters["plain" + end] = Median(s->plain);
        state.counters["action_frame" + end] = Median(s->action);
        state.counters["action_extra" + end] = Median(s->extra);
        state.counters["longest_frame" + end] = Median(s->longest);
        state.counters["result" + end] = Median(s->result);
    }
}

}  // namespace tv::bench
