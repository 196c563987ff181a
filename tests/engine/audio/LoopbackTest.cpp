// What the loopback hears: the mix's levels by volume, master volume, direction, distance and
// lifetime of the sources.
#include "AudioFixture.h"

#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverb.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace tv::test {
namespace {

class Loopback : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameObject::Create("Ears")->AddComponent<AudioListener>();  // at the origin, facing +z
    }
    AudioSource* Placed(Vector3 at, float blend = 1.f) {
        auto* s = NewSource(LevelClip(2.f, 48000, 0.5f));
        s->transform()->SetPosition(at);
        s->spatialBlend = blend;
        s->loop = true;
        s->Play();
        return s;
    }
    AudioSystem::Levels Heard() {
        Seconds(0.3f);  // longer than the level window
        return audio->levels();
    }
};

TEST_F(Loopback, NothingPlayingIsSilence) {
    const auto l = Heard();
    EXPECT_EQ(l.left, 0.f);
    EXPECT_EQ(l.right, 0.f);
}

TEST_F(Loopback, TheMixFollowsTheSourceAndTheMasterVolume) {
    auto* s = Placed({0, 0, 0}, 0.f);
    const float full = Heard().left;
    ASSERT_GT(full, 0.1f);
    const struct {
        float volume, master, share;
    } cases[] = {{0.5f, 1.f, 0.5f}, {1.f, 0.5f, 0.5f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {1.f, 1.f, 1.f}};
    for (const auto& c : cases) {
        s->SetVolume(c.volume);
        AudioListener::SetVolume(c.master);
        const auto l = Heard();
        EXPECT_NEAR(l.left, full * c.share, 0.02f * full) << c.volume << " " << c.master;
        EXPECT_NEAR(l.right, full * c.share, 0.02f * full) << c.volume << " " << c.master;
    }
    AudioListener::SetVolume(1.f);
}

TEST_F(Loopback, ASourceIsHeardFromItsSide) {
    auto* s = Placed({-5, 0, 0});
    auto l = Heard();
    EXPECT_GT(l.left, 2.f * l.right);
    s->transform()->SetPosition({5, 0, 0});
    l = Heard();
    EXPECT_GT(l.right, 2.f * l.left);
    s->spatialBlend = 0;  // flat: both sides alike wherever it is
    l = Heard();
    EXPECT_NEAR(l.left, l.right, 1e-3f);
}

TEST_F(Loopback, AFarSourceIsQuieterAndHeldBeyondItsMaximumDistance) {
    auto* s = Placed({0, 0, 2});
    s->minDistance = 2;
    s->maxDistance = 40;
    const float near = Heard().left;
    s->transform()->SetPosition({0, 0, 20});
    const float far = Heard().left;
    EXPECT_NEAR(far / near, 0.1f, 0.01f);  // inverse distance from 2 m
    s->transform()->SetPosition({0, 0, 400});
    EXPECT_NEAR(Heard().left / near, 0.05f, 0.005f);  // held at 40 m
}

TEST_F(Loopback, ASourceDestroyedWhilePlayingFallsSilent) {
    auto* s = Placed({1, 0, 1});
    s->PlayOneShot(LevelClip(2.f));
    EXPECT_GT(Heard().left, 0.f);
    Destroy(s->gameObject());
    EXPECT_EQ(Heard().left, 0.f);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(Loopback, MasterPauseSilencesTheMix) {
    Placed({0, 0, 1});
    AudioListener::SetPause(true);
    EXPECT_EQ(Heard().left, 0.f);
    AudioListener::SetPause(false);
    EXPECT_GT(Heard().left, 0.f);
}

TEST_F(Loopback, ARoomRingsOnAfterSoundsFromTheWorldButNotAfterFlatOnes) {
    if (!audio->hasRoomEcho()) GTEST_SKIP() << "OpenAL without EFX";
    // What is heard from 0.1 s to 0.35 s after a 0.05 s knock.
    auto tail = [&](float blend) {
        auto* s = NewSource(nullptr);
        s->spatialBlend = blend;
        s->transform()->SetPosition({0, 0, 2});
        s->PlayOneShot(LevelClip(0.05f));
        Seconds(0.35f);
        Destroy(s->gameObject());
        return audio->levels().left;
    };
    EXPECT_EQ(tail(1), 0.f);
    auto* room = GameObject::Create("Garage")->AddComponent<AudioReverb>();
    EXPECT_EQ(tail(0), 0.f);
    EXPECT_GT(tail(1), 0.001f);
    room->SetEnabled(false);
    Seconds(3.f);  // the last echo dies away
    EXPECT_LT(tail(1), 1e-5f);
}

TEST_F(Loopback, AnApproachingSourceSoundsHigherThanOneGoingAway) {
    const int rate = 48000;
    auto sine = AudioClip::Create("sine", rate, 1, rate);
    std::vector<float> d(static_cast<size_t>(rate));
    for (int i = 0; i < rate; ++i) d[static_cast<size_t>(i)] = 0.5f * std::sin(6.2831853f * 440.f * i / rate);
    sine->SetData(d, 0);
    auto* s = NewSource(sine);
    s->loop = true;
    s->spatialBlend = 1;
    s->Play();
    // The pitch heard from a source on the listener's axis moving at `speed` m/s towards it.
    auto heard = [&](float speed) {
        for (int i = 0; i < 3; ++i) {
            s->transform()->SetPosition({0, 0, 50 - speed * 0.01f * static_cast<float>(i)});
            Frames(1, 0.01f);
        }
        std::vector<float> out;
        audio->Render(out, rate / 2);
        int crossings = 0;
        for (size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0);
        return static_cast<float>(crossings);  // two a cycle over half a second: hertz
    };
    EXPECT_NEAR(heard(0), 440.f, 3.f);
    EXPECT_NEAR(heard(30), 440.f * 343.3f / (343.3f - 30), 4.f);
    EXPECT_NEAR(heard(-30), 440.f * 343.3f / (343.3f + 30), 4.f);
}

// A square wave of its own, counting what it was asked for.
struct Square : AudioGenerator {
    int rate() const override { return 24000; }
    std::string name() const override { return "Square"; }
    void Generate(std::span<float> out) override {
        for (float& x : out) x = (made++ / 40) % 2 ? 0.3f : -0.3f;
    }
    long made = 0;
};

TEST_F(Loopback, AGeneratorIsHeardAsItPlaysAndStopsWithTheSource) {
    auto gen = std::make_shared<Square>();
    auto* s = NewSource(nullptr);
    s->SetGenerator(gen);
    s->Play();
    EXPECT_GT(Heard().left, 0.1f);
    // Asked for what was heard and a few hundredths of a second more, not far ahead of it.
    EXPECT_GE(gen->made, 0.3 * 24000);
    EXPECT_LE(gen->made, 0.36 * 24000);
    s->Stop();
    EXPECT_EQ(Heard().left, 0.f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace tv::test
