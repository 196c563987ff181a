// The software mixer's cost: 16 looping voices mixed into 48 kHz stereo in device-sized buffers.
// "core%" is the share of one core that keeps up with real time.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kVoices = 16;
constexpr int kBuffer = 1024;  // frames, as the device asks for them

std::shared_ptr<tv::AudioClip> Tone(int frequency, float hz) {
    const int frames = frequency * 2;
    auto clip = tv::AudioClip::Create("tone", frames, 1, frequency);
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<size_t>(i)] = 0.1f * std::sin(6.2831853f * hz * i / frequency);
    clip->SetData(d, 0);
    return clip;
}

// One iteration is one second of output.
void MixSecond(benchmark::State& state, int clipFrequency, bool varyPitch) {
    tv::Mixer mixer;
    for (int i = 0; i < kVoices; ++i) {
        tv::Voice& v = mixer.voice(mixer.Add());
        v.clip = Tone(clipFrequency, 110.f * static_cast<float>(i + 1));
        v.loop = true;
        v.playing = true;
        v.volume = 0.5f;
        v.pitch = varyPitch ? 0.6f + 0.1f * static_cast<float>(i) : 1.f;
    }
    std::vector<float> out(kBuffer * tv::Mixer::kChannels);
    const int buffers = (tv::Mixer::kFrequency + kBuffer - 1) / kBuffer;
    double busy = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < buffers; ++b) mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core%"] = 100.0 * busy / static_cast<double>(state.iterations());
}

void BM_Mix16Voices48k(benchmark::State& state) { MixSecond(state, 48000, false); }
void BM_Mix16Voices24kPitched(benchmark::State& state) { MixSecond(state, 24000, true); }
BENCHMARK(BM_Mix16Voices48k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix16Voices24kPitched)->Unit(benchmark::kMillisecond);

// The main thread's share: 16 playing sources handing their state to the mixer once a frame.
void BM_SourcesFrame(benchmark::State& state) {
    tv::Engine engine;
    engine.AddSystem(std::make_unique<tv::AudioSystem>(tv::AudioSystem::Output::None));
    auto clip = Tone(48000, 220.f);
    for (int i = 0; i < kVoices; ++i) {
        auto* s = tv::GameObject::Create("Speaker")->AddComponent<tv::AudioSource>();
        s->SetClip(clip);
        s->loop = true;
        s->Play();
    }
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_SourcesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
