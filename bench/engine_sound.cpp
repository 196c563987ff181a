// One vehicle's engine synthesiser for one 60 Hz frame, at the pitch of high revs (the most
// samples a frame asks for).
#include "packages/vehicle/EngineSynth.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_EngineSynthFrame(benchmark::State& state) {
    tv::EngineSynth synth(8, 2333);
    synth.SetLoad(0.8f);
    // A 60th of a second at pitch 2.5.
    std::vector<float> out(static_cast<size_t>(tv::EngineSynth::kRate / 60 * 5 / 2));
    for (auto _ : state) {
        synth.Generate(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EngineSynthFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
