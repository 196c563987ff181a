#pragma once
// A fresh engine per test (its audio system mixes on the loopback) and clips of a constant level.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tv::test {

inline std::shared_ptr<AudioClip> LevelClip(float seconds, int frequency = 48000, float level = 0.5f,
                                            int channels = 1) {
    const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
    auto clip = AudioClip::Create("level", frames, channels, frequency);
    clip->SetData(std::vector<float>(static_cast<size_t>(frames * channels), level), 0);
    return clip;
}

// Every level of `clip`, interleaved.
inline std::vector<float> LevelsOf(const AudioClip& clip) {
    std::vector<float> all(static_cast<size_t>(clip.samples()) * static_cast<size_t>(clip.channels()));
    clip.GetData(all, 0);
    return all;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Game seconds in whole 1/100 s frames, so that expected positions are exact.
    void Seconds(float s) { Frames(static_cast<int>(s * 100.f + 0.5f), 0.01f); }

    Engine engine;
    AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Loopback));
};

}  // namespace tv::test
