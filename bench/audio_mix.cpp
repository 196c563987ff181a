// The mix's cost on OpenAL Soft's loopback: 32 looping voices placed around the listener,
// rendered in 1024-frame buffers as a sound card's thread asks for them. One iteration is one
// second of 48 kHz stereo; "core%" is the share of one core that keeps up with real time.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr int kBuffer = 1024;

std::shared_ptr<tv::AudioClip> Tone(int frequency, float hz) {
    const int frames = frequency * 2;
    auto clip = tv::AudioClip::Create("tone", frames, 1, frequency);
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<size_t>(i)] =
            0.1f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(frequency));
    clip->SetData(d, 0);
    return clip;
}

struct Scene {
    tv::Engine engine;
    tv::AudioSystem* audio =
        engine.AddSystem(std::make_unique<tv::AudioSystem>(tv::AudioSystem::Output::Loopback));

    Scene(int clipFrequency, bool varyPitch) {
        for (int i = 0; i < kVoices; ++i) {
            auto* g = tv::GameObject::Create("Speaker");
            const float a = 6.2831853f * static_cast<float>(i) / kVoices;
            g->transform()->SetPosition({20.f * std::cos(a), 0, 20.f * std::sin(a)});
            auto* s = g->AddComponent<tv::AudioSource>();
            s->SetClip(Tone(clipFrequency, 110.f * static_cast<float>(i + 1)));
            s->loop = true;
            s->spatialBlend = 1;
            s->SetPitch(varyPitch ? 0.6f + 0.05f * static_cast<float>(i) : 1.f);
            s->Play();
        }
        engine.Frame(0);  // hands every source to OpenAL
    }
};

void MixSecond(benchmark::State& state, int clipFrequency, bool varyPitch) {
    Scene scene(clipFrequency, varyPitch);
    std::vector<float> out;
    const int buffers = (tv::AudioSystem::kFrequency + kBuffer - 1) / kBuffer;
    double busy = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < buffers; ++b) scene.audio->Render(out, kBuffer);
        benchmark::DoNotOptimize(out.data());
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core%"] = 100.0 * busy / static_cast<double>(state.iterations());
}

void BM_Mix32Voices48k(benchmark::State& state) { MixSecond(state, 48000, false); }
void BM_Mix32Voices24kPitched(benchmark::State& state) { MixSecond(state, 24000, true); }
BENCHMARK(BM_Mix32Voices48k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32Voices24kPitched)->Unit(benchmark::kMillisecond);

// The main thread's share: 32 playing sources handing their state to OpenAL once a frame, and
// the loopback rendering the frame.
void BM_SourcesFrame(benchmark::State& state) {
    Scene scene(48000, false);
    for (auto _ : state) scene.engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_SourcesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
